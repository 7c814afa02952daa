/*
 * Builds the correction and summary texts by joining fixed Windows-1252 pieces with the game's
 * numbers.
 */
#include "engine/messages.h"

#include "runtime/textformat.h"

namespace engine::messages {

std::string correction(std::string_view equation, std::int32_t answer) {
    // The space ends the \xE8 escape; a hex digit there would be read as part of it.
    std::string text = "Mi spiace, la risposta corretta \xE8 ";
    text += equation;
    text += " = ";
    text += runtime::intToStr(answer);
    return text;
}

std::string summary(std::int32_t rightCount, std::int32_t wrongCount) {
    return "Hai dato " + runtime::intToStr(rightCount) + " risposte corrette \r e " +
           runtime::intToStr(wrongCount) +
           " risposte sbagliate\rPremi V per iniziare una nuova gara";
}

}  // namespace engine::messages
