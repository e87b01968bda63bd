#pragma once

#include <optional>
#include <string>

// The numbers a property of the data may hold, as the data writes them
// beside its value (min="1" max="100"): what the game can play. The bounds
// are kept as written, so a refusal quotes them as the player sees them.
class PropertyRange {
public:
    PropertyRange(std::string minText, std::string maxText);

    // Both bounds are plain numbers and the smaller comes first.
    bool isValid() const;
    // Inside the bounds, both included; nothing is inside a range that is not valid.
    bool holds(double value) const;
    // "from 1 to 100", as the data writes the bounds.
    std::string describe() const;
    const std::string& minText() const { return lowText; }
    const std::string& maxText() const { return highText; }

    // A plain decimal number ("-12", "0.43", "2."), blanks around it allowed:
    // no exponent, no hexadecimal, nothing after it, and finite. Read so, a
    // number within integer bounds stays within them when it is read as an
    // integer (its fraction cut off).
    static std::optional<double> plainNumber(const std::string& text);

private:
    std::string lowText;
    std::string highText;
    std::optional<double> low;
    std::optional<double> high;
};
