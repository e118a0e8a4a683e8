#pragma once
#include <QObject>
#include <QString>

#include <QUndoCommand>

// Copies, cuts, duplicates and pastes drawables and pictures. Its pastes
// leave as undoable commands through doAction().
class WClipboardManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WClipboardManager* mgr();

    ~WClipboardManager() override;

    // The clipboard format of copied drawables.
    static const QString& xmlDrawablesMimeType() { return m_xmlDrawablesMimeType; }

signals:
    void doAction(QUndoCommand*);

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WClipboardManager(QObject* parent);

    static const QString m_xmlDrawablesMimeType;
};
