// How a failure reads for the accountant: an error is described by kind, engine code and
// message, then classified into the title, text and icon of its message box, rule by rule
// in a fixed order. Pure functions, so every rule is tested as a table of cases.
#pragma once

#include "core/Prompter.h"

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace tcepe {

// Kinds in the order the classification tries them.
enum class TipoErro {
    Banco,     // the engine's error with its gds code
    Dataset,   // the data layer's own errors ("Field 'X' not found" ...)
    Conversao, // a typed text that is not a valid date or number
    Outro,     // everything else
};

struct ErroDescrito {
    TipoErro tipo = TipoErro::Outro;
    long codigo = 0; // gds code of an engine error
    QString mensagem;
    // What was being done ("ao gerar Empenhos.txt"); the box's text starts with it.
    QString contexto;
};

struct MensagemErro {
    QString titulo;
    QString texto;
    Icon icone = Icon::Information;
    bool reconectar = false; // close and open `Conexao` again once the box is closed
};

// Installation values that some messages quote.
struct DadosSuporte {
    QString contato = QStringLiteral("o Suporte Técnico da Corvane Informática");
    QString email = QStringLiteral("suporte@corvane.com.br");
    QString siteDownload = QStringLiteral("www.corvane.com.br");
};

// The box for an error. Every error gets one: an engine code outside the known table goes on
// to the general rules instead of showing nothing.
MensagemErro classificaErro(const ErroDescrito &erro, const DadosSuporte &suporte = {});

// How a thrown error reads for the classification; nothing for the user's quiet cancellation
// and for the end of the session (its message was already shown).
std::optional<ErroDescrito> descreveErro(std::exception_ptr erro);

// Errors of the in-memory tables and grids, worded as the data layer words its own.
class ErroDataset : public std::runtime_error {
public:
    explicit ErroDataset(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// A typed text that is not a valid date or number.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString &mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// An error with what was being done when it happened: caught, given its context and thrown
// again on the way up; the box shows the context, then the error's own text.
class ErroComContexto : public std::runtime_error {
public:
    ErroComContexto(const QString &contexto, std::exception_ptr causa);
    const QString &contexto() const { return contexto_; }
    std::exception_ptr causa() const { return causa_; }
    // "ao gerar Empenhos.txt: " + the cause's own text (its what()).
    QString mensagem() const;

private:
    QString contexto_;
    std::exception_ptr causa_;
};

// Upper case of the letters a to z only; accented letters stay as they are.
QString maiusculasAscii(const QString &texto);

} // namespace tcepe
