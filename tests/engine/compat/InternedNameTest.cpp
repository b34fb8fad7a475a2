// Kept texts: one copy per distinct text, equal exactly when the texts are, whatever made them
// and however many there are; interned ones for the program's life, held ones while held.
#include "engine/compat/InternedName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ek;

namespace {

TEST(InternedName, EqualTextsAreOneCopyAndOtherTextsAnother) {
  std::string made = "goblin_";
  made += "walk_3";
  const InternedName a(made);
  made = "overwritten";  // the name keeps its own copy
  const InternedName b("goblin_walk_3");
  const InternedName c("goblin_walk_30");
  EXPECT_EQ(a.str(), "goblin_walk_3");
  EXPECT_EQ(&a.str(), &b.str());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a == std::string_view("goblin_walk_3"));
  EXPECT_FALSE(c == std::string_view("goblin_walk_3"));
  EXPECT_EQ(&a.str(), &Interned("goblin_walk_3"));
}

TEST(InternedName, TheEmptyNameIsTheDefault) {
  const InternedName none;
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(none == InternedName(""));
  InternedName set("coin_0");
  EXPECT_FALSE(set.empty());
  set = "";
  EXPECT_TRUE(set == none);
}

// Thousands of names, short and long, made while the pool grows: each stays where it was
// kept, with its text, and is found again as that same copy.
TEST(InternedName, KeptCopiesStayPutWhileThePoolGrows) {
  std::vector<const std::string*> kept;
  auto text = [](int i) { return (i % 2 ? "n" : "a_name_longer_than_a_string_keeps_inside_") + std::to_string(i); };
  for (int i = 0; i < 5000; ++i) kept.push_back(&InternedName(text(i)).str());
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(*kept[static_cast<std::size_t>(i)], text(i));
    ASSERT_EQ(&Interned(text(i)), kept[static_cast<std::size_t>(i)]);
    ASSERT_EQ(FindInterned(text(i)), kept[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(FindInterned("a_name_no_one_kept"), nullptr);
}

}  // namespace

namespace {

// The same buffer asked again and again, its text rewritten in place between the asks (same
// address, same length): each ask gives the copy of the text it holds now.
TEST(InternedName, ABufferRewrittenInPlaceGivesItsNewText) {
  char buffer[] = "goblin_run_1";
  const std::string_view view(buffer);
  const std::string* first = &Interned(view);
  EXPECT_EQ(&Interned(view), first);
  buffer[11] = '2';
  const std::string& second = Interned(view);
  EXPECT_EQ(second, "goblin_run_2");
  EXPECT_NE(&second, first);
  EXPECT_EQ(*first, "goblin_run_1");
  buffer[11] = '1';
  EXPECT_EQ(&Interned(view), first);
  EXPECT_EQ(&Interned(std::string_view(buffer, 6)), &Interned("goblin"));  // a shorter ask from the same place
}

// Held texts (object names) share the table with interned ones: the same text is one copy,
// a held one goes with its last holder, and one that is interned too stays.
TEST(HeldText, IsOneCopyWhileHeldAndGoesWithItsLastHolderUnlessInterned) {
  const HeldText* first = TakeText("Arrow 4711");
  const HeldText* second = TakeText(std::string("Arrow ") + "4711");
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->text, "Arrow 4711");
  EXPECT_EQ(first->holders, 2u);
  EXPECT_EQ(FindInterned("Arrow 4711"), nullptr) << "held is not interned";
  DropText(second);
  EXPECT_EQ(first->text, "Arrow 4711");
  DropText(first);
  const HeldText* again = TakeText("Arrow 4711");  // taken afresh
  EXPECT_EQ(again->holders, 1u);
  DropText(again);

  const HeldText* tag = TakeText("Enemy_held_and_interned");
  const std::string& interned = Interned("Enemy_held_and_interned");
  EXPECT_EQ(&interned, &tag->text);
  DropText(tag);
  EXPECT_EQ(FindInterned("Enemy_held_and_interned"), &interned);
  EXPECT_EQ(interned, "Enemy_held_and_interned");
}

}  // namespace
