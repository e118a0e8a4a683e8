/*
 * Keeps two process-wide tables, one of functions that run a dialog modally and one of functions
 * that make a dialog to stay open. Layers that own dialogs fill the tables by name, and actions
 * look names up and call what they find. Both tables live in one object created on first use, so
 * the order in which layers register does not matter.
 */
#include "WActionDialogs.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

namespace {
struct ProvidedDialogs
{
    QHash<QString, WActionDialogs::Runner> runners;
    QHash<QString, WActionDialogs::Maker> makers;
};

// The static is local to the function, so it is constructed on the first call and is ready even
// for a caller running during static initialization.
ProvidedDialogs& providedDialogs()
{
    static ProvidedDialogs dialogs;
    return dialogs;
}
} // namespace

void WActionDialogs::provide(const QString& name, const Runner& runner)
{
    // An empty function is ignored and does not clear an earlier entry; removing one takes
    // withdraw(). Providing a name again replaces its function.
    if (runner)
        providedDialogs().runners.insert(name, runner);
}

void WActionDialogs::provideMaker(const QString& name, const Maker& maker)
{
    if (maker)
        providedDialogs().makers.insert(name, maker);
}

void WActionDialogs::withdraw(const QString& name)
{
    providedDialogs().runners.remove(name);
    providedDialogs().makers.remove(name);
}

bool WActionDialogs::has(const QString& name)
{
    // True for either table, so a true answer does not mean run() will work: a name with only a
    // maker gives true here, yet run() returns false for it.
    return providedDialogs().runners.contains(name) || providedDialogs().makers.contains(name);
}

WActionDialogs::Runner WActionDialogs::runner(const QString& name)
{
    // For an unknown name value() returns a default-constructed function, which tests false.
    return providedDialogs().runners.value(name);
}

bool WActionDialogs::run(const QString& name, QWidget* parent, QVariantMap& values)
{
    // A copy: the dialog may provide or withdraw others while it runs.
    const Runner runner = providedDialogs().runners.value(name);
    return runner ? runner(parent, values) : false;
}

QDialog* WActionDialogs::make(const QString& name, QWidget* parent)
{
    const Maker maker = providedDialogs().makers.value(name);
    return maker ? maker(parent) : nullptr;
}

QStringList WActionDialogs::names()
{
    QStringList out = providedDialogs().runners.keys();
    out += providedDialogs().makers.keys();
    // A name may have both a runner and a maker and would otherwise be listed twice.
    out.removeDuplicates();
    out.sort();
    return out;
}
