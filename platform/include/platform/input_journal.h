// The runner's input journal (docs/formats/input-journal.md): --record writes
// every event the back ends deliver, untranslated, from start-up; --journal
// feeds such lines when they fall due through the live translation, and live
// input is then ignored except the close request. Times are seconds of the
// process clock since the journal was opened. Main thread only.
#pragma once

// False when the file cannot be opened (a diagnostic names it).
bool InputJournalOpenRecord(const char* path);
bool InputJournalOpenPlayback(const char* path);
// Closes both; the files are written in place. Closing twice does nothing.
void InputJournalClose();
bool InputJournalRecording();
bool InputJournalPlaying();
