// Building blocks of the record tables: one call per field, with the position and width typed
// as the record table gives them (the layout test checks that they run on without gaps), and
// the tables of each family of remittance files.
#pragma once

#include "sagres/Layout.h"

namespace tcepe::sagres::tabela {

// The 6-character frame "000000" that opens and closes every record.
FieldLayout frame(int position);
// A fixed text, padded with blanks to the width as `CompletaEspacos` writes it.
FieldLayout constant(int position, int width, const char *name, const char *value);
FieldLayout year(int position, const char *name);
FieldLayout digits(int position, int width, const char *name);
FieldLayout digitsOrBlank(int position, int width, const char *name);
FieldLayout amount(int position, int width, const char *name);
FieldLayout signedAmount(int position, int width, const char *name);
FieldLayout date(int position, const char *name);
FieldLayout cleanText(int position, int width, const char *name);
FieldLayout rawText(int position, int width, const char *name);
// One of the values listed; "" stands for a field left blank.
FieldLayout oneOf(int position, int width, const char *name, const QStringList &allowed);

// The classification of a bank account in the court's table: "1" to "6".
QStringList classificacoesConta();

FileLayout file(int number, const char *fileName, const char *title, QList<FieldLayout> fields,
                LineEnd lineEnd = LineEnd::CrLf);

QList<FileLayout> layoutsPlanejamento(); // 1 to 5, 12, 13
QList<FileLayout> layoutsContas();       // 6, 7, 8, 11
QList<FileLayout> layoutsDespesa();      // 14 to 20, 33, 34
QList<FileLayout> layoutsReceita();      // 21, 22, 23, 40, 41, 42
QList<FileLayout> layoutsRestos();       // 24 to 28, 35, 43, 44
QList<FileLayout> layoutsSaldos();       // 29, 30, 31, 45, 46
QList<FileLayout> layoutsFornecedores(); // 32, 36 to 39, 47, 48
QList<FileLayout> layoutsDivida();       // 49, 50

} // namespace tcepe::sagres::tabela
