// A Windows INI file shared with the host (ORVA.INI, TCEPEPARAM.INI), read and written like
// the Windows profile functions: names compared without case, the file re-read at every use,
// and a write that changes one line and keeps every other byte (Windows-1252, CR LF or LF).
#pragma once

#include <QString>

#include "core/config/ConfigError.h"

namespace tcepe::config {

// Full path of the file named `fileName` in `folder`, the name compared without regard to case
// as on Windows ("orva.ini" on disk is found for "ORVA.INI"); an exact match wins. Empty when
// the folder holds no such file.
QString findFileIgnoringCase(const QString &folder, const QString &fileName);

class IniFile {
public:
    // `path` names the file; its name is matched without case at each use.
    explicit IniFile(QString path);

    // The path as given.
    const QString &path() const { return path_; }

    // The file this object reads and writes now: an existing file whose name matches without
    // case, else the path as given.
    QString resolvedPath() const;

    bool exists() const;

    // The value of `key` in `section`, trimmed of surrounding blanks and of one pair of
    // enclosing quotes, as GetPrivateProfileString returns it. A missing or unreadable file,
    // a missing section or a missing key give `defaultValue`; a present empty key gives "".
    QString read(const QString &section, const QString &key,
                 const QString &defaultValue = {}) const;

    // Sets `key` of `section` to `value`: replaces the value of the key's line, or inserts a
    // key line after the last key of the section, or appends the section; a missing file is
    // created with CR LF lines. Written to a temporary file beside it and renamed when whole,
    // every write checked: on a full disk the old file stays byte for byte and ConfigError names
    // the file and the cause. Throws ConfigError when the file can't be read or written or the
    // value has a line break
    // or a character outside Windows-1252; std::invalid_argument for a malformed section or
    // key name.
    void write(const QString &section, const QString &key, const QString &value) const;

private:
    QString path_;
};

} // namespace tcepe::config
