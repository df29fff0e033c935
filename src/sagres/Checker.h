// The remittance checker: re-reads the SAGRES files of a folder against their record layouts as
// the court's collector would (file name and run prefix, line ends, line length in bytes, frame
// constants, the kind of every field) and reports every violation. It only reads; the command
// line and the windows decide how to show the report.
#pragma once

#include "sagres/Layout.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tcepe::sagres {

struct Violation {
    QString file;     // file name in the folder; empty for a problem of the folder itself
    int line = 0;     // from 1; 0 for the file as a whole
    QString field;    // the field's name; empty for the line as a whole
    int position = 0; // first column of the field, from 1
    int width = 0;
    QString value;    // what the file holds there, decoded from Windows-1252
    QString problem;  // what is wrong, in Portuguese
};

struct FileSummary {
    QString fileName;
    const FileLayout *layout = nullptr; // null when the name is not a remittance file's
    QString prefix;                     // run prefix as found before the file name
    int lines = 0;
    int violations = 0;
    bool suspect = false;               // 0 bytes although its layout has records
};

struct CheckReport {
    QString folder;
    QList<FileSummary> files;     // every .txt file of the folder, by name
    QList<Violation> violations;  // in file order, then line order; the folder's own last
    // Suspect but not wrong, in file order: a 0-byte file whose layout has records. The export
    // writes such a file empty when it finds no rows (status "3") or skips it by an option, and
    // the folder keeps no status list, so an empty file can't be told from a failed write.
    QList<Violation> warnings;
    // Files of a remittance of the folder that the folder lacks, by the reference's file
    // sequence (`file` is the name expected). They fail a check of the year's folders
    // (checkRemittances); a single folder may hold files copied for a partial check, so there
    // they are told without failing it.
    QList<Violation> missing;
    bool passed() const { return violations.isEmpty(); }
};

// Several remittance folders checked together, as the court receives a year: each folder as
// checkFolder does, the files each remittance lacks, and every key a file refers to that no
// remittance of the same unit and year sent.
struct RemittancesReport {
    QList<CheckReport> folders;
    QList<Violation> missing;    // every folder's missing files, failing
    QList<Violation> references; // keys referred to and never sent, in folder, file and line order
    bool passed() const;
};

// The warning for a 0-byte file whose layout has records.
QString emptyFileWarning(const QString &fileName);

// A file name split into run prefix and the remittance file it names; `layout` is null when
// the name ends with no remittance file name (compared without case).
struct RemittanceName {
    QString prefix;
    const FileLayout *layout = nullptr;
};
RemittanceName parseRemittanceName(const QString &fileName);
// 6-digit unit, month 01 to 13, 4-digit year.
bool isValidRunPrefix(const QString &prefix);

// Remittance text is Windows-1252, one byte per character. Bytes that code page leaves
// undefined come back as the control characters of the same number.
QString decodeWindows1252(const QByteArray &bytes);
// The text with control characters shown as \r, \n, \t or \xNN, for printing.
QString printable(const QString &text);

// The records of a file's content split at its line ends, and the line-end problems found
// (`file` left empty).
struct Records {
    QList<QByteArray> lines;
    QList<Violation> problems;
};
Records splitRecords(const QByteArray &content, LineEnd lineEnd);

// Empty when the value, exactly as cut from the record, fits the field; otherwise the problem
// (a bad character is pointed at by its column in the line).
QString fieldProblem(const FieldLayout &field, const QString &value);

// One field of a record as the collector reads it: what lies at its columns (shorter or empty
// when the line ends before) and its problem.
struct FieldValue {
    const FieldLayout *field = nullptr;
    QString value;
    QString problem;
};
QList<FieldValue> readFields(const FileLayout &layout, const QByteArray &record);

// Violations of one record: its length, then, when the length is right, each field.
QList<Violation> checkRecord(const FileLayout &layout, const QByteArray &record, int line);

// Checks one file against a layout; violations are appended and counted in the summary. With
// `exerciseYear`, a record whose exercise year differs from it is a violation too (the files of
// carried-over commitments hold the commitment's own year, which is not compared).
FileSummary checkFile(const QString &path, const FileLayout &layout, QList<Violation> &violations,
                      const QString &exerciseYear = {});

// The warning for a file a remittance lacks.
QString missingFileProblem(const QString &prefix, int reference);

// Checks every .txt file of the folder (names compared without case).
CheckReport checkFolder(const QString &folder);

// Checks each folder, and with more than one folder also the missing files of each and the keys
// one remittance refers to and no remittance of its unit and year sent.
RemittancesReport checkRemittances(const QStringList &folders);

// The keys a file refers to in another file (commitment, supplier, bank account, unit, action,
// programme), by file number: what the cross-remittance check compares.
struct KeyReference {
    QString key;         // "empenho", "fornecedor", ...
    int fromFile = 0;    // the file that refers to it
    QStringList fromFields;
    int toFile = 0;      // the file that sends it
    QStringList toFields;
    bool zerosMeanNone = false; // an all-zero key refers to nothing (no creditor, the cash account)
};
const QList<KeyReference> &keyReferences();

} // namespace tcepe::sagres
