#pragma once

#include <QString>

namespace Xelda {

// The text of a request, handed over as a zero-terminated UTF-16 string.
class InputDataFixString
{
public:
    InputDataFixString() = default;
    explicit InputDataFixString(const char16_t* text) : m_text(QString::fromUtf16(text)) {}
    explicit InputDataFixString(const QString& text) : m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace Xelda
