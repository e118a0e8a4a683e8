#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

class QDialog;
class QWidget;

// The dialogs that user actions open but that live in layers above the
// user event manager (paragraph, leading, tabs, page, wordlist, spelling
// and switch dialogs). Those layers provide each one under a name; an
// action runs it by name and reads the answer from the values. A name
// nobody provides runs nothing, so the action does nothing.
class WActionDialogs
{
public:
    // Runs the dialog modally with the given parent; values carry what the
    // dialog starts with and, when it is accepted, what it chose. False
    // when the dialog was cancelled.
    using Runner = std::function<bool(QWidget* parent, QVariantMap& values)>;
    // Makes a dialog that stays open beside the program (not run modally).
    using Maker = std::function<QDialog*(QWidget* parent)>;

    static void provide(const QString& name, const Runner& runner);
    static void provideMaker(const QString& name, const Maker& maker);
    static void withdraw(const QString& name);
    static bool has(const QString& name);
    // The runner provided under the name, or an empty one.
    static Runner runner(const QString& name);

    // False when no dialog of that name is provided or it was cancelled.
    static bool run(const QString& name, QWidget* parent, QVariantMap& values);
    // Null when no dialog of that name is provided.
    static QDialog* make(const QString& name, QWidget* parent);

    // The names provided, sorted.
    static QStringList names();
};
