// The error of the configuration layer: a configuration file or a folder of the
// installation that can't be written or created. The message is the user's, in Portuguese.
#pragma once

#include <QString>

#include <stdexcept>

namespace tcepe::config {

class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace tcepe::config
