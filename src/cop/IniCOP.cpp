/*
 * Reads and writes the four keys of section COP (EMPRESA, NOME, REFERENCIA, CAMINHO) in one INI
 * file whose path comes from the configuration. Each call opens the file anew through
 * config::IniFile, and no state is kept between calls.
 */
#include "cop/IniCOP.h"

#include "core/config/IniFile.h"

namespace tcepe::cop {

namespace {
const QString kSecao = QStringLiteral("COP");
}

QString caminhoIniCOP(const config::Configuracao &configuracao)
{
    // The file name is appended with no separator, so the folder returned for "D" must already end
    // in one for the file to land inside it.
    return configuracao.CaminhoSistema(QStringLiteral("D")) + QStringLiteral("COP4320.INI");
}

IniCOP leIniCOP(const config::Configuracao &configuracao)
{
    const config::IniFile ini(caminhoIniCOP(configuracao));
    // The braces fill IniCOP in field order: empresa, nome, referencia, caminho.
    return {ini.read(kSecao, QStringLiteral("EMPRESA")), ini.read(kSecao, QStringLiteral("NOME")),
            ini.read(kSecao, QStringLiteral("REFERENCIA")), ini.read(kSecao, QStringLiteral("CAMINHO"))};
}

void gravaIniCOP(const config::Configuracao &configuracao, const IniCOP &valores)
{
    const config::IniFile ini(caminhoIniCOP(configuracao));
    ini.write(kSecao, QStringLiteral("EMPRESA"), valores.empresa);
    ini.write(kSecao, QStringLiteral("NOME"), valores.nome);
    ini.write(kSecao, QStringLiteral("REFERENCIA"), valores.referencia);
    ini.write(kSecao, QStringLiteral("CAMINHO"), valores.caminho);
}

} // namespace tcepe::cop
