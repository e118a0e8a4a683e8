#pragma once
#include "WFileBrowserCommand.h"

namespace nsUserCommand {

// Saves under the command's file name.
class WSaveCommand : public WFileBrowserCommand
{
    Q_OBJECT
public:
    explicit WSaveCommand(QObject* parent = nullptr);
    ~WSaveCommand() override;
    // Renames an existing file to the first free "name_NN.suffix" so that the
    // plain name is always the newest save; true when there was nothing to
    // keep or the rename worked.
    bool doBackupNumbering(QString path);

protected:
};

} // namespace nsUserCommand
