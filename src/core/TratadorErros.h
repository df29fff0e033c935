// The application-wide error handler (the role of `TfrmAppException`) and the database-error
// translator `TrataErroBanco`. The handler classifies an error and shows its box through a
// Prompter; the translator reads the database's message of a rejected change. One handler is
// installed per process; before that a fallback prints "[title] text" on standard error.
#pragma once

#include "core/Erros.h"
#include "core/Prompter.h"
#include "core/db/Database.h"

#include <QString>

#include <exception>
#include <functional>

namespace tcepe {

class Tdm;

// What `TrataErroBanco` needs around it.
struct AmbienteErroBanco {
    Prompter *prompter = nullptr;
    // A separate connection to the year's database (maintenance lock, deduction detail);
    // may throw: the failure is swallowed.
    std::function<db::Connection()> conexaoSeparada;
    // The end of the program after a deadlock.
    std::function<void()> encerrar;
};

// Tests the database's message one rule after another; every rule that matches shows its own
// box (so one message may give several). True when a box was shown, which is always.
bool TrataErroBanco(const QString &mensagem, const AmbienteErroBanco &ambiente);

class TratadorErros {
public:
    explicit TratadorErros(Prompter &prompter, DadosSuporte suporte = {});
    ~TratadorErros();
    TratadorErros(const TratadorErros &) = delete;
    TratadorErros &operator=(const TratadorErros &) = delete;

    Prompter &prompter() const { return prompter_; }

    // The session behind the messages: `Conexao` is reopened after a lost connection, and the
    // separate connections of `TrataErroBanco` use the session's database and settings.
    void setSessao(Tdm *dm);
    void setReconexao(std::function<void()> reconectar) { reconectar_ = std::move(reconectar); }
    void setConexaoSeparada(std::function<db::Connection()> abrir) { conexaoSeparada_ = std::move(abrir); }
    // How the program ends (deadlock, a session that can't go on).
    void setEncerramento(std::function<void()> encerrar) { encerrar_ = std::move(encerrar); }

    // Shows the box of an error that no window handled. Never throws. The user's cancellation
    // shows nothing; the end of the session asks for the end of the program.
    void tratar(std::exception_ptr erro) noexcept;
    // `TrataErroBanco` with this handler's prompter, separate connection and end of program.
    bool trataErroBanco(const QString &mensagem) noexcept;

    void pedirEncerramento() noexcept;
    bool encerramentoPedido() const { return encerramentoPedido_; }

    // Makes this the process's handler until it is destroyed.
    void instalar();
    // The installed handler, or the fallback that prints on standard error.
    static TratadorErros &atual();
    // The installed handler; nullptr before any.
    static TratadorErros *instalado();

private:
    void mostrar(const ErroDescrito &erro, int profundidade) noexcept;

    Prompter &prompter_;
    DadosSuporte suporte_;
    std::function<void()> reconectar_;
    std::function<db::Connection()> conexaoSeparada_;
    std::function<void()> encerrar_;
    bool encerramentoPedido_ = false;
};

// `TrataErroBanco` through the installed handler.
bool TrataErroBanco(const QString &mensagem);

} // namespace tcepe
