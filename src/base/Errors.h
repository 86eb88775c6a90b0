#pragma once

#include <QString>

#include <stdexcept>

namespace ketora {

// A setting the program was started with (an environment variable, a command-line option)
// cannot be used. The text names the setting and the value, because the person who reads it
// is the one who has to fix how the program is started.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace ketora
