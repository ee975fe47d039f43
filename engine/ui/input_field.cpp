/*
 * Keeps the field's text, the two Text components that show it and the change callbacks in step.
 * Text coming from code, typing or the loaded file is filtered by accepted() before it is stored,
 * then refresh() pushes the result to the components, and user-visible edits end in changed().
 * Focus is not stored here: it is asked of the world's UiSystem, so a field outside a world object
 * is never focused.
 */
#include "engine/ui/input_field.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::setCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }

// Returns only the part of typed that may follow current. The limit counts characters, not bytes:
// with a limit of 5, "abc" plus "defg" yields "de".
std::string InputField::accepted(const std::string& current, const std::string& typed) const {
  std::string clean = utf8::sanitize(typed);
  std::string out;
  std::size_t count = utf8::length(current);
  std::size_t i = 0;
  char32_t cp;
  while (i < clean.size()) {
    if (!utf8::next(clean, i, cp)) continue;
    if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
    if (contentType_ == ContentType::IntegerNumber) {
      bool digit = cp >= '0' && cp <= '9';
      // A minus counts only as the very first character, after dropped ones: "a-5" into an empty
      // field gives "-5".
      bool sign = cp == '-' && current.empty() && out.empty();
      if (!digit && !sign) continue;
    }
    utf8::append(out, cp);
    ++count;
  }
  return out;
}

void InputField::setTextWithoutNotify(std::string t) {
  text_ = accepted("", t);
  refresh();
}

void InputField::setText(std::string t) {
  std::string next = accepted("", t);
  // Compared after filtering, so setting "12a" on an integer field holding "12" notifies nobody.
  if (next == text_) return;
  text_ = std::move(next);
  refresh();
  changed();
}

void InputField::appendText(const std::string& utf8Text) {
  std::string add = accepted(text_, utf8Text);
  if (add.empty()) return;
  text_ += add;
  refresh();
  changed();
}

void InputField::backspace() {
  if (text_.empty()) return;
  utf8::popBack(text_);
  refresh();
  changed();
}

void InputField::changed() {
  std::string now = text_;  // a callback may edit the field again
  if (onValueChanged) onValueChanged(now);
  runUiCalls(onValueChangedCalls_, "input field '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'", &now);
}

UiSystem* InputField::ui() const { return gameObject() ? world().service<UiSystem>() : nullptr; }

bool InputField::isFocused() const {
  UiSystem* u = ui();
  return u && u->focusedField() == this;
}

void InputField::activate() {
  UiSystem* u = ui();
  if (!interactable_ || !isActiveAndEnabled() || isPendingDestroy() || isFocused() || !u) return;
  u->setFocus(this);
  refresh();
}

void InputField::deactivate() {
  if (!isFocused()) return;
  // isFocused() has just proved ui() non-null. Focus goes before the callbacks run, and they get a
  // copy because they may edit text_.
  ui()->setFocus(nullptr);
  refresh();
  std::string now = text_;
  if (onEndEdit) onEndEdit(now);
  runUiCalls(onEndEditCalls_, "input field '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'", &now);
}

void InputField::awake() {
  text_ = accepted("", text_);  // a file's text obeys the same rules as typing
  refresh();
}

void InputField::onDisable() { deactivate(); }

void InputField::refresh() {
  if (Text* t = textComponent_.get()) {
    t->setText(text_);
    t->setCaretVisible(isFocused());
  }
  if (Text* p = placeholder_.get()) p->setEnabled(text_.empty());
}

}  // namespace engine
