// A runtime folder of the test program's own where none is set.

#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

// Without XDG_RUNTIME_DIR the toolkit makes /tmp/runtime-<user> and leaves it there; a test
// program started that way gets a folder that goes with it. Made before the application.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            return;
        }
        folder_ = std::make_unique<QTemporaryDir>();
        if (folder_->isValid()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder_->path()));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};
