/*
 * Writes a 32-bit integer as decimal text, the smallest value included.
 */
#include "runtime/textformat.h"

namespace runtime {

std::string intToStr(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace runtime
