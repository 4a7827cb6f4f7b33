#include "framework/run_settings.h"

#include <cstring>

namespace framework {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number as the C runtime's strtod reads one: leading white space, a sign,
// digits with an optional point, an optional exponent. Hexadecimal and the words for
// infinity and not-a-number are not taken, so that every build reads a word alike.
// Returns false, with *end = text, when no number starts there.
bool ReadDecimal(const char* text, double* value, const char** end) {
    const char* p = text;
    while (IsWhiteSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    double mantissa = 0;
    int digits = 0;
    int scale = 0;
    while (IsDigit(*p)) mantissa = mantissa * 10 + (*p++ - '0'), ++digits;
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) mantissa = mantissa * 10 + (*p++ - '0'), ++digits, --scale;
    }
    if (digits == 0) {
        *end = text;
        return false;
    }
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (*q == '+' || *q == '-') negativeExponent = *q++ == '-';
        if (IsDigit(*q)) {
            int exponent = 0;
            while (IsDigit(*q)) {
                if (exponent < 10000) exponent = exponent * 10 + (*q - '0');
                ++q;
            }
            scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    double result = mantissa;
    for (; scale > 0; --scale) result *= 10;
    for (; scale < 0; ++scale) result /= 10;
    *value = negative ? -result : result;
    *end = p;
    return true;
}

void SetTitle(RunSettings& settings, const char* title, size_t length) {
    if (length > size_t(MaxTitleLength)) length = MaxTitleLength;
    std::memcpy(settings.targetTitle, title, length);
    settings.targetTitle[length] = '\0';
}

}  // namespace

RunSettings ParseCommandLine(const char* argumentText, const char* defaultTitle) {
    RunSettings settings{};
    SetTitle(settings, defaultTitle, std::strlen(defaultTitle));
    const char* text = argumentText ? argumentText : "";
    double glideNumber = 1.0;

    size_t i = 0;
    while (text[i] != '\0') {
        if (text[i] == ' ') {
            ++i;
        } else if (text[i] == '"') {
            size_t start = ++i;
            while (text[i] != '\0' && text[i] != '"') ++i;
            SetTitle(settings, text + start, i - start);
            if (text[i] == '"') ++i;
        } else {
            const char* end;
            if (ReadDecimal(text + i, &glideNumber, &end)) {
                i = size_t(end - text);
                if (text[i] != '\0') ++i;  // the character right behind a number is lost
            } else {
                glideNumber = 0;
                ++i;
            }
        }
    }

    if (glideNumber > 0) {
        settings.glideEnabled = true;
        settings.glideFactor = float(3.2f / glideNumber);
    } else {
        settings.glideEnabled = false;
        settings.glideFactor = 0;
    }
    return settings;
}

}  // namespace framework
