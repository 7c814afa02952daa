#pragma once

#include <functional>

namespace engine {

// A handler of one typed Windows-1252 character: it consumes the character by setting it to 0.
using KeyPressHandler = std::function<void(unsigned char &key)>;

// The way of every character typed into the window, whichever control has the focus: the window's
// handler sees it first (FormKeyPress: V and S mean something everywhere), then the focused field's
// own handler (AnsEdtKeyPress for the answer field, the range fields' filter), each only if the one
// before left the character alone; an empty handler leaves it alone. Returns what is left for the
// field to edit: 0 when a handler consumed the character.
unsigned char routeTypedCharacter(unsigned char key, const KeyPressHandler &windowHandler,
                                  const KeyPressHandler &fieldHandler);

}  // namespace engine
