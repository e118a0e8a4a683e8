#pragma once

#include <QString>

namespace Xelda {

// Thrown by the kit when a call cannot run at all.
class Exception
{
public:
    explicit Exception(const QString& message) : m_message(message) {}
    virtual ~Exception() = default;
    const QString& GetMessage() const { return m_message; }

private:
    QString m_message;
};

} // namespace Xelda
