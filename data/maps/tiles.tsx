<?xml version="1.0" encoding="UTF-8"?>
<!-- The terrain tiles of every level, with the collision shapes that fit their art (Tiled's
     Tile Collision Editor): the plank is half a tile thick, the bridge deck as deep as its
     boards and lashings, the spikes reach up to their tips. Tiles without shapes fill their cell. -->
<tileset version="1.10" tiledversion="1.10.2" name="tiles" tilewidth="16" tileheight="16" spacing="2" margin="0" tilecount="96" columns="16">
 <image source="../sprites/tiles.png" width="290" height="116"/>
 <tile id="5">
  <objectgroup draworder="index" id="2">
   <object id="1" name="plank" x="0" y="0" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="6">
  <objectgroup draworder="index" id="2">
   <object id="1" name="deck" x="0" y="0" width="16" height="11"/>
  </objectgroup>
 </tile>
 <tile id="8">
  <objectgroup draworder="index" id="2">
   <object id="1" name="spikes" x="0" y="2" width="16" height="14"/>
  </objectgroup>
 </tile>
</tileset>
