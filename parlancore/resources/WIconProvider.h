#pragma once
#include <QObject>

// Provides the named icons of the interface. Start-up form: it exists so
// that start-up runs its step; icon look-up arrives with the resources.
class WIconProvider : public QObject
{
    Q_OBJECT
public:
    explicit WIconProvider(QObject* parent = nullptr);
    ~WIconProvider() override;
};
