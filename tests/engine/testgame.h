#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drillgame.h"
#include "fakewindow.h"
#include "runtime/randomgenerator.h"
#include "runtime/textformat.h"

// A game wired to a fake window, with a fixed seed.
class TestGame {
public:
    explicit TestGame(std::uint32_t seed = 1) : random(seed) { window.attach(game); }

    runtime::RandomGenerator random;
    FakeWindow window;
    engine::DrillGame game{window, random};

    // The operation selected and the texts of the range fields, as if typed without leaving them.
    TestGame &withRange(int operation, const char *low, const char *high) {
        window.operation = operation;
        window.lowText = low;
        window.highText = high;
        return *this;
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            game.Timer1Timer();
        }
    }
};

inline constexpr unsigned char Times = 0xD7;
inline constexpr unsigned char Divided = 0xF7;

// A row of the tables that play every operation over a range.
struct OperationCase {
    const char *name;
    int operation;
    const char *low;
    const char *high;
    std::set<unsigned char> signs;  // every sign the problems show
};

// Every item of the operation selector over the default range, and division over the smallest
// range: the rows both the problem and the whole-game tables play.
inline const std::vector<OperationCase> EveryOperation = {
    {"addition", 0, "0", "12", {'+'}},
    {"subtraction", 1, "0", "12", {'-'}},
    {"multiplication", 2, "0", "12", {Times}},
    {"division", 3, "0", "12", {Divided}},
    {"mixed", 4, "0", "12", {'+', '-', Times, Divided}},
    {"division 0 to 1", 3, "0", "1", {Divided}},
};

// The shared rows followed by a table's own.
inline std::vector<OperationCase> everyOperationAnd(std::initializer_list<OperationCase> more) {
    std::vector<OperationCase> cases = EveryOperation;
    cases.insert(cases.end(), more);
    return cases;
}

struct Equation {
    std::int32_t left = 0;
    unsigned char sign = 0;
    std::int32_t right = 0;

    std::int32_t result() const {
        switch (sign) {
            case '+':
                return left + right;
            case '-':
                return left - right;
            case 0xD7:
                return left * right;
            default:
                return left / right;
        }
    }
};

// Reads "left sign right" with plain decimal operands; anything else is no equation.
inline std::optional<Equation> parseEquation(std::string_view text) {
    const auto first = text.find(' ');
    if (first == std::string_view::npos || text.size() < first + 4 || text[first + 2] != ' ') {
        return std::nullopt;
    }
    Equation eq;
    eq.sign = static_cast<unsigned char>(text[first + 1]);
    try {
        eq.left = std::stoi(std::string(text.substr(0, first)));
        eq.right = std::stoi(std::string(text.substr(first + 3)));
    } catch (...) {
        return std::nullopt;
    }
    const std::string rebuilt = runtime::intToStr(eq.left) + ' ' + static_cast<char>(eq.sign) +
                                ' ' + runtime::intToStr(eq.right);
    if (rebuilt != text) {
        return std::nullopt;
    }
    return eq;
}

// Whether `text` is a well-formed problem of the range low .. high whose result is `answer`.
// For division the range bounds the quotient and the divisor.
inline std::string problemFault(std::string_view text, std::int32_t answer, std::int32_t low,
                                std::int32_t high) {
    const auto eq = parseEquation(text);
    if (!eq) {
        return "malformed";
    }
    const auto inRange = [&](std::int32_t v) { return v >= low && v <= high; };
    switch (eq->sign) {
        case '+':
        case 0xD7:
            if (!inRange(eq->left) || !inRange(eq->right)) {
                return "operand out of range";
            }
            break;
        case '-':
            if (!inRange(eq->left) || !inRange(eq->right)) {
                return "operand out of range";
            }
            if (eq->left < eq->right) {
                return "smaller operand on the left";
            }
            break;
        case 0xF7:
            if (eq->right == 0) {
                return "divisor 0";
            }
            if (!inRange(eq->right) || eq->left % eq->right != 0 ||
                !inRange(eq->left / eq->right)) {
                return "divisor or quotient out of range";
            }
            break;
        default:
            return "unknown sign";
    }
    if (eq->result() != answer) {
        return "Answer " + runtime::intToStr(answer) + " does not match";
    }
    return {};
}
