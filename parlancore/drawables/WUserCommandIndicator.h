#pragma once
#include "WDrawable.h"

#include <QPointer>

// The small icon shown on a cell in editing mode to tell which action the
// cell runs. The command lives in a higher layer: the indicator knows it
// as an object and paints its "commandIcon" property (a QIcon). Part of
// the selection layer; never saved.
class WUserCommandIndicator : public WDrawable
{
    Q_OBJECT
public:
    explicit WUserCommandIndicator(QObject* parent = nullptr);
    WUserCommandIndicator(QObject* command, QObject* parent);
    ~WUserCommandIndicator() override;

    QObject* targetCommand() const { return m_command; }
    void setTargetCommand(QObject* command);

    QSize contentsSize() const override;
    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WUserCommandIndicator(parent); }

protected:
    void copyContents(const WDrawable* source) override;

private:
    QPointer<QObject> m_command;
};
