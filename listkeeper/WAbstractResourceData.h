#pragma once

#include <QObject>

// The data behind a browser of the wordlist program. Its flag means "changed
// since last cleared": every change of content sets it; a wordlist browser
// reads it as unsaved work.
class WAbstractResourceData : public QObject
{
    Q_OBJECT
public:
    explicit WAbstractResourceData(QObject* parent = nullptr) : QObject(parent) {}

public slots:
    virtual void setModified(bool modified) = 0;
    virtual bool isModified() const = 0;
};
