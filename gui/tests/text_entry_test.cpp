// The text field: the key table, focus by click and by the screen, the width
// limit, caret blink, and its golden caret and selection.
#include "control_fixture.h"
#include "gui/gui_tuning.h"
#include "gui/text_entry.h"

namespace {

// The tests put a text field over a string owned by the fixture, send it keys and presses through
// the root, and compare the string, the caret, the messages and the sounds. Keys reach the field
// only while it has the focus, so each test takes the focus or clicks first. The block font gives
// 6 pixels to a character, from which the caret positions and the width limit are worked out. The
// last test draws the field directly and checks single pixels and whole-canvas hashes.
class TextEntryTest : public ControlTest {
 protected:
  TextString text;
  void SetUp() override {
    ControlTest::SetUp();
    // The glyph table starts at the blank, code 32, hence the subtraction. Only the narrow i and
    // the wide W differ from the block font.
    TestFontFile mixed = BlockFont();
    mixed.glyphs['i' - 32].advance = 2;
    mixed.glyphs['W' - 32].advance = 10;
    WriteUserFile("fonts/mixed.fnt", mixed.Bytes());
  }
  // 40 pixels wide: the text must stay below 39.
  TextEntry* Make(const char* initial, const char* font = "block") {
    text.AssignCStr(initial);
    // 5 and 6 are the inks of the caret and the selection, as the golden test shows. 700 is posted
    // when the focus changes, 701 when the text changes or an accepted key is handled, and 702
    // when Enter commits.
    return Add(new TextEntry(UiRect{10, 10, 50, 24}, font, 5, 6, &text, 700, 701, 702));
  }
  // The buffer may be null, from which a std::string must not be built; null reads as empty.
  std::string Text() const { return text.text ? text.text : ""; }
};

// One key for each row, on a new field. The posted ids are compared in order, so Enter must give
// 700, 702, 701 and not just the same three.
TEST_F(TextEntryTest, KeyTable) {
  struct Case {
    const char* what;
    const char* initial;
    int caret;  // -1: as TakeFocus leaves it (all selected)
    uint8_t code;
    int32_t repeat;
    const char* text;
    int caret_after;
    std::vector<int32_t> posted;
    bool click;
  } cases[] = {
      {"a letter replaces the whole selection", "abc", -1, 'x', 1, "x", 1, {701}, true},
      {"a letter at the caret", "abc", 1, 'x', 1, "axbc", 2, {701}, true},
      {"a hyphen is accepted", "ab", 2, '-', 1, "ab-", 3, {701}, true},
      {"an underscore is accepted", "ab", 2, '_', 1, "ab_", 3, {701}, true},
      {"a blank is accepted", "ab", 2, ' ', 1, "ab ", 3, {701}, true},
      {"a full stop is refused", "ab", 2, '.', 1, "ab", 2, {}, false},
      {"a slash is refused", "ab", 2, '/', 1, "ab", 2, {}, false},
      {"a colon is refused", "ab", 2, ':', 1, "ab", 2, {}, false},
      {"a question mark is refused", "ab", 2, '?', 1, "ab", 2, {}, false},
      {"a control code is refused", "ab", 2, 7, 1, "ab", 2, {}, false},
      {"Latin-1 is refused", "ab", 2, 0xE9, 1, "ab", 2, {}, false},
      {"a repeat count of 0 is ignored", "ab", 2, 'x', 0, "ab", 2, {}, false},
      {"the width limit: 6 x 6 is below 39", "abcde", 5, 'f', 1, "abcdef", 6, {701}, true},
      {"the width limit: 7 x 6 is not below 39", "abcdef", 6, 'g', 1, "abcdef", 6, {}, false},
      {"Backspace deletes before the caret", "abc", 2, 8, 1, "ac", 1, {701}, true},
      {"Backspace deletes a selection", "abc", -1, 8, 1, "", 0, {701}, true},
      {"Backspace at 0 still clicks and posts", "abc", 0, 8, 1, "abc", 0, {701}, true},
      {"Left at 0 still clicks and posts", "abc", 0, 28, 1, "abc", 0, {701}, true},
      {"Right", "abc", 1, 29, 1, "abc", 2, {701}, true},
      {"Enter: focus, commit, changed", "abc", 3, 13, 1, "abc", 3, {700, 702, 701}, true},
  };
  for (const Case& c : cases) {
    TextEntry* field = Make(c.initial);
    field->TakeFocus();
    // Caret and selection end at the same place mean no selection; left alone, TakeFocus has
    // selected the whole text.
    if (c.caret >= 0) field->caret = field->selectionEnd = c.caret;
    // Cleared after the focus is taken, so that only what the key itself causes is compared.
    log->seen.clear();
    sound->calls.clear();
    const bool handled = root->OnKey(c.code, c.repeat);
    EXPECT_EQ(Text(), c.text) << c.what;
    EXPECT_EQ(field->caret, c.caret_after) << c.what;
    EXPECT_EQ(Ids(), c.posted) << c.what;
    EXPECT_EQ(sound->Names("PlayFromStart"),
              c.click ? std::vector<std::string>{kKeyClickSound} : std::vector<std::string>{})
        << c.what;
    // A refused key is still consumed by the focused field. Enter alone comes back unhandled.
    EXPECT_EQ(handled, c.code != 13) << c.what << ": handled while focused";
    // The messages carry the address of the text, compared with the buffer as it stands after the
    // key.
    for (const auto& [id, param] : log->seen) EXPECT_EQ(param, reinterpret_cast<intptr_t>(text.text)) << c.what;
    field->EndEditing();
    // Off the root's list before the delete, or the next row's key would be routed to a dead
    // widget.
    root->children.remove(field);
    delete field;
  }
}

// The limit counts pixels, not characters: four W, 40 pixels, are refused while three W and four
// i, 38 pixels, fit.
TEST_F(TextEntryTest, WideRefusedNarrowFits) {
  TextEntry* field = Make("WWW", "mixed");  // 30 pixels
  field->TakeFocus();
  field->caret = field->selectionEnd = 3;
  Type('W');  // 40: refused
  EXPECT_EQ(Text(), "WWW");
  Type('i');  // 32
  Type('i');  // 34
  Type('i');  // 36
  Type('i');  // 38
  EXPECT_EQ(Text(), "WWWiiii");
  Type('i');  // 40: refused
  EXPECT_EQ(Text(), "WWWiiii");
}

TEST_F(TextEntryTest, FocusByClickAndOutside) {
  Widget* other = Add(new Widget(UiRect{100, 100, 120, 120}));
  (void)other;
  TextEntry* field = Make("abcdef");
  // 13 pixels into the text at 6 a character is index 2, so the caret goes before the third
  // character.
  Press(10 + 13, 15);  // inside the third character
  EXPECT_EQ(field->focused, 1);
  EXPECT_EQ(FocusWidget, field);
  EXPECT_EQ(field->caret, 2);
  EXPECT_EQ(field->selectionEnd, 2) << "a click leaves no selection";
  EXPECT_EQ(Ids(), std::vector<int32_t>{700});
  // 25 / 6 gives 4: the caret stays at 2 while the selection end moves.
  Move(10 + 25, 15);
  EXPECT_EQ(field->selectionEnd, 4) << "a drag extends the selection";
  Release(10 + 25, 15);
  // A press elsewhere ends the editing: 700 is posted a second time, but no 702, as nothing was
  // committed by Enter.
  Press(300, 300);
  EXPECT_EQ(field->focused, 0);
  EXPECT_EQ(FocusWidget, nullptr);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{700, 700}));
  EXPECT_FALSE(root->OnKey('x', 1)) << "not focused: keys pass";
  // Help needs no focus; its topic is the field's first id.
  EXPECT_TRUE(field->OnHelpClick(12, 12));
  EXPECT_EQ(log->seen.back(), (std::pair<int32_t, intptr_t>{30001, 700}));
}

TEST_F(TextEntryTest, GoldenCaretAndSelection) {
  TextEntry* field = Make("abc");
  field->TakeFocus();
  TestCanvas selected(60, 30, 0);
  field->Draw(&selected.canvas, nullptr);
  // Three characters of 6 pixels cover offsets 0 to 17, so 18 is the first pixel outside.
  EXPECT_EQ(selected.At(10 + 17, 12), 6) << "the selection spans the text's width";
  EXPECT_EQ(selected.At(10 + 18, 12), 0);
  // One character is 6 pixels wide and the caret is two pixels thick, at offsets 7 and 8.
  field->caret = field->selectionEnd = 1;
  TestCanvas caret(60, 30, 0);
  field->Draw(&caret.canvas, nullptr);
  EXPECT_EQ(caret.At(10 + 7, 11), 5) << "the caret after the first character";
  EXPECT_EQ(caret.At(10 + 8, 11), 5);
  EXPECT_EQ(caret.At(10 + 9, 11), 0);
  EXPECT_EQ(caret.At(10, 10), 7) << "the focus frame";
  // The hashes pin the whole canvas; the single pixels above tell which part moved when one
  // changes.
  EXPECT_EQ(CanvasHash(selected), 2922805832u);
  EXPECT_EQ(CanvasHash(caret), 4087218477u);
  // One blink period hides the caret, and the pixel that showed it is background again.
  field->Update(kCaretBlinkSeconds);
  EXPECT_EQ(field->caretVisible, 0);
  TestCanvas blinked(60, 30, 0);
  field->Draw(&blinked.canvas, nullptr);
  EXPECT_EQ(blinked.At(10 + 7, 11), 0);
}

}  // namespace
