// The period of a COP run: a month of the financial year, or two dates. Every choice is checked
// here once, for the window and the command line alike; the messages are the user's.
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

namespace tcepe::cop {

struct Periodo {
    QDate inicio;
    QDate fim;
};

// 1 to the last day of `mes` (1 to 12) of `ano`; none for another month.
std::optional<Periodo> periodoDoMes(int ano, int mes);

// The period from two dates; a reversed period gives its message.
std::variant<Periodo, QString> periodoDeDatas(const QDate &de, const QDate &ate);

// A date typed "dd/mm/aaaa"; none when it is not a calendar date.
std::optional<QDate> leData(const QString &texto);

// The entity number as typed: digits only, 0 to 99999; none otherwise.
std::optional<int> leEntidade(const QString &texto);

inline const QString kMsgEscolhaEntidade = QStringLiteral("Escolha uma Entidade Antes de Continuar!");
inline const QString kMsgEscolhaMes = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");

} // namespace tcepe::cop
