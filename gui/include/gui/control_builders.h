// The screen definition factory's builders of the controls' keywords
// (docs/formats/screen-definition.md): each reads the rest of its line, and
// the radio group its button lines.
#pragma once

class KeyValueTable;
class TextReader;
class Widget;

Widget* BuildImageWidget(TextReader* reader, KeyValueTable* table);
Widget* BuildImageGauge(TextReader* reader, KeyValueTable* table);
Widget* BuildRadioGroup(TextReader* reader, KeyValueTable* table);
Widget* BuildFrameBox(TextReader* reader, KeyValueTable* table);
Widget* BuildClickArea(TextReader* reader, KeyValueTable* table);
Widget* BuildSlider(TextReader* reader, KeyValueTable* table);
// The delayed widget keyword's wrapper around its nested widget.
Widget* MakeDelayedAction(Widget* inner, float show_delay, float hide_time);
