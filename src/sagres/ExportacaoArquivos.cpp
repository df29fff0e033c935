// The file sequence of a run and the registry of writers by file number.
#include "sagres/ExportacaoArquivos.h"
#include "sagres/ExportacaoEstado.h"

#include <map>
#include <stdexcept>

namespace tcepe::sagres {

namespace {

std::map<int, FabricaEscritor> &registro()
{
    static std::map<int, FabricaEscritor> r;
    return r;
}

} // namespace

QList<int> sequenciaDeArquivos(int referencia)
{
    if (referencia < 1 || referencia > 13)
        throw std::invalid_argument("sequenciaDeArquivos: reference outside 1 to 13");
    QList<int> arquivos;
    if (referencia == 13) {
        arquivos = {45, 46, 47, 48, 49, 50};
        return arquivos;
    }
    // Files 9 and 10 do not exist as files (10 is the supplier step inside file 32).
    for (int n = 1; n <= 46; ++n)
        if (n != 9 && n != 10)
            arquivos << n;
    return arquivos;
}

int maximoProgressoGeral(int referencia)
{
    return referencia == 13 ? 2 : 41;
}

bool registraEscritor(int numero, FabricaEscritor fabrica)
{
    registro()[numero] = std::move(fabrica);
    return true;
}

const FabricaEscritor *escritorRegistrado(int numero)
{
    const auto it = registro().find(numero);
    return it == registro().end() || !it->second ? nullptr : &it->second;
}

RegistroTemporario::RegistroTemporario(int numero, FabricaEscritor fabrica) : numero_(numero)
{
    if (const FabricaEscritor *f = escritorRegistrado(numero))
        anterior_ = *f;
    registraEscritor(numero, std::move(fabrica));
}

RegistroTemporario::~RegistroTemporario()
{
    if (anterior_)
        registro()[numero_] = std::move(*anterior_);
    else
        registro().erase(numero_);
}

} // namespace tcepe::sagres
