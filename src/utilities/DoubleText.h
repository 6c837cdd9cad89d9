#pragma once

#include <string>

// The shortest decimal text that reads back as exactly the same double. Whole values keep one
// fractional zero ("3.0", "-0.0"); exponent notation ("1e-05", "1e+100") is used for magnitudes
// below 1e-4 and above 2^54; "inf", "-inf" and "nan" for the special values (the text a cell
// shows; JSON has no such words and writes these values its own way).
std::string shortestDoubleText(double value);
