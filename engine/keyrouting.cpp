/*
 * Passes one local copy of the character through two optional handlers, so the second sees the
 * first's result.
 */
#include "engine/keyrouting.h"

namespace engine {

unsigned char routeTypedCharacter(unsigned char key, const KeyPressHandler &windowHandler,
                                  const KeyPressHandler &fieldHandler) {
    if (windowHandler) {
        windowHandler(key);
    }
    if (key != 0 && fieldHandler) {
        fieldHandler(key);
    }
    return key;
}

}  // namespace engine
