#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The game's messages, in Windows-1252; a carriage return starts a new line.
namespace engine::messages {

inline constexpr std::string_view EnterANumber = "Enter a number";
inline constexpr std::string_view OnlyDigits = "Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed";

// "Mi spiace, la risposta corretta è 7 × 3 = 21"
std::string correction(std::string_view equation, std::int32_t answer);

// The summary when the time is up.
std::string summary(std::int32_t rightCount, std::int32_t wrongCount);

}  // namespace engine::messages
