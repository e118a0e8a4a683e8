#pragma once

#include "XeldaResult.h"

#include <QString>

namespace Xelda {

// The kit's answer when a request cannot be carried out.
class ErrorResult : public Result
{
public:
    explicit ErrorResult(const QString& message) : m_message(message) {}
    int Type() const override { return ErrorType; }
    const QString& GetMessage() const { return m_message; }

private:
    QString m_message;
};

} // namespace Xelda
