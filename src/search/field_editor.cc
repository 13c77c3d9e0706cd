#include "search/field_editor.h"

#include <algorithm>

namespace kinspan {

namespace {

constexpr KeyCode kLowerCaseY = 'y';

int Length(const FieldEditState& state) { return static_cast<int>(state.text.size()); }

// A position past the text counts as a character, so word moves from
// there step back into the text.
bool IsBlankAt(const FieldEditState& state, int position) {
  return position < Length(state) && state.text[position] == ' ';
}

// Removes the character at `position`; the length stays, a blank filling
// the end.
void RemoveAt(FieldEditState& state, int position) {
  state.text.erase(position, 1);
  state.text.push_back(' ');
}

EditOutcome TypeCharacter(FieldEditState& state, char c) {
  if (state.insertMode) {
    state.text.insert(state.text.begin() + state.offset, c);
    if (Length(state) > state.maxWidth) state.text.resize(state.maxWidth);
  } else if (state.offset < Length(state)) {
    state.text[state.offset] = c;
  }
  if (state.offset < Length(state)) {
    ++state.offset;
    return EditOutcome::Continue;
  }
  return EditOutcome::Beep;
}

// The y has been typed at `position` as any character is; the prefix then
// blanks from it to the end and puts the cursor back on it.
EditOutcome BlankToEndAfterPrefix(FieldEditState& state) {
  int position = state.offset;
  EditOutcome outcome = TypeCharacter(state, static_cast<char>(kLowerCaseY));
  if (position < Length(state)) {
    std::fill(state.text.begin() + position, state.text.end(), ' ');
  }
  state.offset = position;
  return outcome;
}

void NextWord(FieldEditState& state) {
  int last = Length(state) - 1;
  while (state.offset < last && !IsBlankAt(state, state.offset)) ++state.offset;
  while (state.offset < last && IsBlankAt(state, state.offset)) ++state.offset;
}

// Back over the current word, the blanks before it and the word before
// them, then one step right onto that word's first character.
void PreviousWord(FieldEditState& state) {
  int& offset = state.offset;
  while (offset > 0 && !IsBlankAt(state, offset)) --offset;
  while (offset > 0 && IsBlankAt(state, offset)) --offset;
  while (offset > 0 && !IsBlankAt(state, offset)) --offset;
  if (offset > 0) ++offset;
}

EditOutcome Leave(int code, int* exitCode) {
  *exitCode = code;
  return EditOutcome::Exit;
}

}  // namespace

FieldEditState StartFieldEdit(const std::string& text, int maxWidth) {
  FieldEditState state;
  state.text = text;
  state.entryText = text;
  state.maxWidth = maxWidth;
  return state;
}

EditOutcome ApplyEditKey(FieldEditState& state, KeyCode key, int* exitCode) {
  if (state.quickPrefix) {
    state.quickPrefix = false;
    if (key == kLowerCaseY) return BlankToEndAfterPrefix(state);
    // Any other key cancels the prefix and then acts as it always does.
  }
  switch (key) {
    case kKeyInsert:
      state.insertMode = !state.insertMode;
      return EditOutcome::Continue;
    case kKeyBackspace:
      if (state.offset > 0) {
        --state.offset;
        if (state.offset < Length(state)) RemoveAt(state, state.offset);
      }
      return EditOutcome::Continue;
    case kKeyDelete:
      if (state.offset < Length(state)) RemoveAt(state, state.offset);
      return EditOutcome::Continue;
    case kKeyUp:
      return Leave(kExitFieldAbove, exitCode);
    case kKeyDown:
      return Leave(kExitFieldBelow, exitCode);
    case kKeyLeft:
      state.offset = std::max(0, state.offset - 1);
      return EditOutcome::Continue;
    case kKeyRight:
      if (state.offset < Length(state) - 1) ++state.offset;
      return EditOutcome::Continue;
    case kKeyCtrlRight:
      NextWord(state);
      return EditOutcome::Continue;
    case kKeyCtrlLeft:
      PreviousWord(state);
      return EditOutcome::Continue;
    case kKeyEnter:
    case kKeyTab:
      return Leave(kExitNextField, exitCode);
    case kKeyShiftTab:
      return Leave(kExitPreviousField, exitCode);
    case kKeyHome:
      state.offset = 0;
      return EditOutcome::Continue;
    case kKeyEnd:
      state.offset = std::max(0, Length(state) - 1);
      return EditOutcome::Continue;
    case kKeyEscape:
      state.text = state.entryText;
      state.offset = 0;
      state.insertMode = true;
      return EditOutcome::Continue;
    case kKeyCtrlY:
      state.text.assign(state.text.size(), ' ');
      state.offset = 0;
      return EditOutcome::Continue;
    case kKeyCtrlQ:
      state.quickPrefix = true;
      return EditOutcome::Continue;
    case kKeyF1:
      return Leave(kExitSearch, exitCode);
    case kKeyF2:
      return Leave(kExitLeave, exitCode);
    default:
      if (key < 32 || key > 255) return EditOutcome::Beep;
      return TypeCharacter(state, static_cast<char>(key));
  }
}

void EditField(Console& console, std::string& text, int& exitCode, int maxWidth) {
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  FieldEditState state = StartFieldEdit(text, maxWidth);
  // Only Escape can make the text shorter than what the screen shows; the
  // difference is blanked so that the screen shows the criterion as it is.
  int shownLength = Length(state);
  for (;;) {
    console.SetCursorVisible(false);
    console.Locate(row, column);
    console.Write(state.text);
    if (shownLength > Length(state)) {
      console.Write(std::string(shownLength - Length(state), ' '));
    }
    shownLength = Length(state);
    console.Locate(row, column + state.offset);
    if (state.insertMode) {
      console.SetCursorShape(6, 7);
    } else {
      console.SetCursorShape(1, 7);
    }
    console.SetCursorVisible(true);
    EditOutcome outcome = ApplyEditKey(state, console.WaitKey(), &exitCode);
    if (outcome == EditOutcome::Exit) break;
    if (outcome == EditOutcome::Beep) console.Beep();
  }
  state.text.erase(state.text.find_last_not_of(' ') + 1);
  text = state.text;
}

}  // namespace kinspan
