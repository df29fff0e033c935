// Typed parameters of a report, parsed once from what the user gave (the window's edits, the
// command line's options) and shared by the window, tcepe-cli report and the tests. The period
// rules live here alone: a month of the exercise, a typed period, a bimester, and January, whose
// movement starts on 2 January (the 1st holds the opening entries).
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tcepe::reports {

class ReportRequest;

// How the heading's period line is written.
enum class FormaPeriodo {
    Datas,   // "02/01/2024 até 31/01/2024"
    Mes,     // "Março/2024"
    Bimestre // "2º Bimestre de 2024"
};

struct Periodo {
    QDate inicio;
    QDate fim;
    int mes = 0; // 1..12 when chosen as a month, 0 for a typed period
    int ano = 0; // the exercise
    int bim = 0; // 1..6 when chosen as a bimester (then `mes` is 0)

    int bimestre() const; // `bim`, or of `mes`: 1-2 → 1 ... 11-12 → 6; 0 without either
    QString linha(FormaPeriodo forma) const;
};

// Month 1..12 of the exercise `ano`: from the 1st (January: the 2nd) to the month's last day.
// Throws InvalidOption for another month.
Periodo periodoDoMes(int mes, int ano);
// Bimester 1..6 of the exercise `ano`: its two months, the first starting on 2 January.
// Throws InvalidOption for another bimester.
Periodo periodoDoBimestre(int bimestre, int ano);
// A typed period. A start in January earlier than the 2nd moves to the 2nd; a later start is kept.
// Throws InvalidOption when a date is missing or invalid, when the start is after the end, or
// when either date is outside the exercise.
Periodo periodoDigitado(const QDate &inicio, const QDate &fim, int ano);
// The last day of the month of `data` in the exercise `ano` (the menu's end date on leaving the start).
QDate fimDoMesNoExercicio(const QDate &data, int ano);
// "dd/mm/yyyy" strictly, or nothing.
std::optional<QDate> dataDigitada(const QString &texto);

// Every report's parameters. Unused members stay at their defaults.
struct ParametrosRelatorio {
    Periodo periodo;
    std::optional<int> entidade; // none: every entity
    int variante = 0;
};

// The options of tcepe-cli report that carry these parameters, by name.
namespace opcao {
inline const QString kMes = QStringLiteral("--month");
inline const QString kInicio = QStringLiteral("--from");
inline const QString kFim = QStringLiteral("--to");
inline const QString kEntidade = QStringLiteral("--entity");
inline const QString kVariante = QStringLiteral("--variante");
inline const QString kBimestre = QStringLiteral("--bimestre");
// The annex menu's link filter (funding-source link group and code).
inline const QString kGrupoVinculo = QStringLiteral("--vingrupo");
inline const QString kCodigoVinculo = QStringLiteral("--vincodigo");
} // namespace opcao

// The period of a request: --month MM, --bimestre B, or --from and --to (dd/mm/yyyy). Throws InvalidOption
// with the message for the user.
Periodo periodoDoPedido(const ReportRequest &pedido, int ano);
// An integer option within [minimo, maximo]; none when absent. Throws InvalidOption.
std::optional<int> inteiroDoPedido(const ReportRequest &pedido, const QString &nome, int minimo, int maximo);

} // namespace tcepe::reports
