"""The Emberknight palette: slate blues, charcoal, ember oranges, moss greens.

Every sprite draws from these ramps (dark -> light) so all sheets sit together.
"""
from pixel import rgb

OUTLINE = rgb('#14101c')
CLEAR = None

STEEL = [rgb(c) for c in ('#232a3b', '#36415a', '#52627f', '#7d93b0', '#b7c8da', '#e6eef5')]
EMBER = [rgb(c) for c in ('#6e2216', '#a83c1c', '#dd6a26', '#f29a3a', '#ffcf6a', '#fff1bf')]
MOSS = [rgb(c) for c in ('#1a2b1f', '#29432a', '#3f6433', '#628a40', '#93b356', '#c4d98a')]
WOOD = [rgb(c) for c in ('#27181a', '#432a22', '#66412c', '#8d5f3a', '#b7844f', '#dcb27a')]
STONE = [rgb(c) for c in ('#17161d', '#26252e', '#3b3a46', '#575664', '#7c7a89', '#a8a6b3', '#d2d0d8')]
SKIN = [rgb(c) for c in ('#6b3a2c', '#a4613f', '#d38c62', '#efb98a')]
RED = [rgb(c) for c in ('#3e0f19', '#73192a', '#b02a35', '#e0493f', '#f88a6b', '#ffd0b8')]
BLUE = [rgb(c) for c in ('#15234a', '#1f4488', '#2f74c8', '#5bb1ee', '#a8e2ff', '#e8f8ff')]
GREEN = [rgb(c) for c in ('#123a24', '#1e6b34', '#36a043', '#6fd15a', '#b5f08a', '#e9ffd0')]
YELLOW = [rgb(c) for c in ('#5c3d0c', '#a3710f', '#d9a81e', '#f5d647', '#fff28c', '#fffbd9')]
GOBLIN = [rgb(c) for c in ('#1f2e1a', '#34502a', '#527a36', '#7ba447', '#a9cc68')]
BONE = [rgb(c) for c in ('#4a4238', '#7d725f', '#b3a78a', '#ddd3b8', '#f6f0dc')]
PURPLE = [rgb(c) for c in ('#1a1428', '#2c2040', '#46305c', '#6a4478', '#93609a')]
SKY = [rgb(c) for c in ('#141427', '#1e1d38', '#2c2849', '#443459', '#654063', '#8f4c62',
                        '#bd5d5c', '#e07a55', '#f2a25a', '#fbd07a')]
WHITE = rgb('#ffffff')
BLACK = rgb('#000000')
