// A one-line text entry. A click focuses it (and starts the platform's text input when a window
// exists); typed text is appended (control characters dropped, the character limit and content
// type respected); Backspace removes one character; Return, a press elsewhere or deactivation ends
// editing. The shown text goes to `textComponent`; `placeholder` shows while the text is empty.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/ui_call.h"

namespace engine {

class ComponentRegistry;
class Text;
class UiSystem;

enum class ContentType { Standard, IntegerNumber };

class InputField : public Component {
 public:
  const std::string& text() const { return text_; }
  // Sets the text (cleaned and limited as typing would be); onValueChanged when it changed.
  void setText(std::string t);
  void setTextWithoutNotify(std::string t);
  int characterLimit() const { return characterLimit_; }  // in characters; 0: none
  void setCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType c) { contentType_ = c; }
  bool interactable() const { return interactable_; }
  void setInteractable(bool v) { interactable_ = v; }
  Text* textComponent() const { return textComponent_.get(); }
  Text* placeholder() const { return placeholder_.get(); }

  bool isFocused() const;
  void activate();    // focuses the field (no-op when not interactable, inactive or focused)
  void deactivate();  // ends editing: onEndEdit, then the file's end-edit calls

  // Editing, as the UI system forwards keys and typed text to the focused field.
  void appendText(const std::string& utf8);
  void backspace();

  // Code callbacks (the file's call lists run after them; a call without "arg" gets the text).
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  void awake() override;
  void onDisable() override;

 private:
  UiSystem* ui() const;  // the interface of this field's world, or null
  friend void registerUiComponents(ComponentRegistry& reg);
  friend class UiSystem;
  std::string accepted(const std::string& current, const std::string& typed) const;
  void changed();
  void refresh();  // the text component, the placeholder and the caret follow the state

  std::string text_;
  Ref<Text> placeholder_;
  Ref<Text> textComponent_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool interactable_ = true;
  std::vector<UiCall> onEndEditCalls_;
  std::vector<UiCall> onValueChangedCalls_;
};

}  // namespace engine
