// tcepe-cli's last word on an error that ended a command: the application-wide classification
// printed as "[title] text" on standard error, and the exit code it stands for.
#include "Errors.h"

#include "Command.h"

#include "core/Erros.h"
#include "core/Session.h"

namespace tcepe::cli {

int reportarErro(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const SessionEnded &) {
        return Falha; // its message was already printed
    } catch (const PerguntaSemResposta &) {
        return Interrompido;
    } catch (const Cancelled &) {
        return Interrompido;
    } catch (...) {
    }
    if (const auto descrito = descreveErro(erro)) {
        const MensagemErro m = classificaErro(*descrito);
        mensagem(m.titulo, m.texto);
    }
    return Falha;
}

} // namespace tcepe::cli
