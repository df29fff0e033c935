// The cover letter that sends the month's reports to the audit court ("ANEXO TC-18", "Ofício de
// Encaminhamento"): place and date, the letter's number, the addressee block as typed, the
// subject, the body naming the month, and the head of the entity's signature. On letterhead
// paper the court's heading is left out.
#pragma once

#include "AnexosExtra.h"

#include "reports/engine/Report.h"

#include <QStringList>

namespace tcepe::reports {

struct ParametrosOficio {
    int mes = 0;        // the menu's month (0: none, the body names no month)
    QString numero;     // "Nº do Ofício"
    QDate data;         // "Data"
    QStringList destinatario; // the addressee block, line by line
    bool papelTimbrado = false;
};

// The addressee block the dialog starts with (the user edits it).
QStringList destinatarioPadrao();
// The letter's lines from the place and date to "Atenciosamente,", as printed.
QStringList textoOficio(const ParametrosOficio &p, const QString &cidade);

inline const QString kJanelaOficio = QStringLiteral("TFrmAnexo_Oficio");
// Letter paper, one page. Throws InvalidOption for an invalid date.
Report relatorioOficio(const ParametrosOficio &p, const ClienteExtra &cliente, int ano, const QImage &brasao);

} // namespace tcepe::reports
