#include "Errors.h"

#include "CliPrompter.h"
#include "Command.h"

#include "core/Session.h"
#include "core/db/DatabaseError.h"

namespace tcepe::cli {

int reportarErro(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const SessionEnded &) {
        return Falha; // its message was already printed
    } catch (const SemResposta &) {
        return Interrompido;
    } catch (const Cancelled &) {
        return Interrompido;
    } catch (const db::DatabaseError &e) {
        mensagem(QStringLiteral("Erro"), QStringLiteral("O seguinte erro ocorreu...\rErro:") + e.message());
        return Falha;
    } catch (const std::exception &e) {
        mensagem(QStringLiteral("Erro"), QStringLiteral("O seguinte erro ocorreu...\rErro:") + QString::fromUtf8(e.what()));
        return Falha;
    } catch (...) {
        mensagem(QStringLiteral("Erro"), QStringLiteral("O seguinte erro ocorreu...\rErro: desconhecido"));
        return Falha;
    }
}

} // namespace tcepe::cli
