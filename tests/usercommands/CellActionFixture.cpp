/*
 * Notes each request a cell action makes and answers it from values the test has set beforehand.
 * Stackables are looked up by id or by name in one list that the test fills, and links are kept as
 * id and pointer pairs until they are unregistered. File requests are journalled with their path
 * and all give the same preset result. Only saving an environment touches the disk.
 */
#include "CellActionFixture.h"

#include "WDrawableUserCommand.h"

#include <QFile>

RecordingTarget::RecordingTarget() = default;
RecordingTarget::~RecordingTarget() = default;

bool RecordingTarget::perform(Operation operation, const QVariantList& arguments)
{
    requests.append({operation, arguments});
    return true;
}

bool RecordingTarget::showStackable(const QUuid& stackable, const nsUserCommand::WDrawableUserCommand*)
{
    // Journalled before the lookup, so a request for an unknown stackable is recorded too, though
    // it returns false.
    journal << QStringLiteral("show ") + stackable.toString();
    for (const auto& s : std::as_const(stackables)) {
        if (s.second == stackable)
            return true;
    }
    return false;
}

bool RecordingTarget::showPreviousStackable(const nsUserCommand::WDrawableUserCommand*)
{
    journal << QStringLiteral("previous");
    return true;
}

QString RecordingTarget::stackableName(const QUuid& stackable) const
{
    for (const auto& s : stackables) {
        if (s.second == stackable)
            return s.first;
    }
    return QString();
}

QUuid RecordingTarget::stackableByName(const QString& name) const
{
    for (const auto& s : stackables) {
        if (s.first == name)
            return s.second;
    }
    // An unknown name gives a null id. If two stackables share a name, the first in the list wins.
    return QUuid();
}

void RecordingTarget::registerLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link)
{
    links.append({stackable, static_cast<QObject*>(link)});
}

void RecordingTarget::unregisterLink(const QUuid& stackable, nsUserCommand::WDrawableUserCommand* link)
{
    // Both id and pointer must match, so the same link registered under another stackable stays.
    links.removeAll(QPair<QUuid, QObject*>(stackable, static_cast<QObject*>(link)));
}

bool RecordingTarget::saveDocument(const QString& path, const nsUserCommand::WDrawableUserCommand*)
{
    journal << QStringLiteral("saveDocument ") + path;
    return fileResult;
}

bool RecordingTarget::loadDocument(const QString& path)
{
    journal << QStringLiteral("loadDocument ") + path;
    return fileResult;
}

bool RecordingTarget::saveEnvironment(const QString& path, const nsUserCommand::WDrawableUserCommand*)
{
    journal << QStringLiteral("saveEnvironment ") + path;
    // A real file is left behind only when success is preset, so a caller can find it on disk.
    if (fileResult) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("environment");
    }
    return fileResult;
}

bool RecordingTarget::loadEnvironment(const QString& path)
{
    journal << QStringLiteral("loadEnvironment ") + path;
    return fileResult;
}

bool RecordingTarget::confirm(const QString& question)
{
    questions << question;
    return answer;
}
