#pragma once

namespace engine {

// Codes of the system alert sounds.
enum class Alert : unsigned { Default = 0x00, Exclamation = 0x30, Asterisk = 0x40 };

}  // namespace engine
