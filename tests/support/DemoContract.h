// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>

// A small contract in the registry's text form: two data namespaces, simple and nested types,
// an enumeration, arrays, generic result and paging envelopes, one interface.
namespace DemoContract {

// Supplies a contract text for tests together with the variable its interface line refers to. The
// text writes the namespace as {tns}, and variables() maps that name to the value here, so a
// reader needs both.
inline const QString tns = QStringLiteral("http://example.test/pedidos/");

// The key is the name without braces. {arrays} in the text has no entry here.
inline QHash<QString, QString> variables()
{
    return {{QStringLiteral("tns"), tns}};
}

// Generic names end in a suffix declared at the top, as RetornoOfPedidoPd9xQ2aB does for
// Demo.Pedidos, so changing a suffix line means changing those names too.
inline const char text[] = R"(
# suffixes of the service's generic type names
suffix Pd9xQ2aB Demo.Pedidos
suffix Zz1Zz1Zz Demo.Servico

@ns Demo.Pedidos
types: Pedido, ArrayOfPedido, Situacao*
elements Pedido: Cliente Cliente, Codigo int, Emissao dateTime, Situacao Situacao, Valor decimal, Tags ArrayOfstring
values Situacao: Aberto, Fechado, Cancelado

@ns Demo.Pessoas
types: Cliente, Contato   # Contato: name only
elements Cliente: Nome string, Ativo boolean

@ns {arrays}
types: ArrayOfint, ArrayOfstring

@ns Demo.Servico
types: RetornoOfboolean, RetornoOfPedidoPd9xQ2aB, RetornoOfArrayOfPedidoPd9xQ2aB
types: PaginacaoOfPedidoPd9xQ2aB, RetornoOfPaginacaoOfPedidoPd9xQ2aBZz1Zz1Zz, PaginacaoOfint, RetornoOfPaginacaoOfintZz1Zz1Zz
generic RetornoOf: Codigo int, Objeto $, Status boolean
generic PaginacaoOf: Itens $[], Total int

interface IPedidos ns={tns} action={tns}IPedidos/%operationName% encoding=utf-8
Gravar(pedido: Pedido, confirmar: boolean) RetornoOfboolean
Buscar(codigo: int, situacao: Situacao, inicio: int, limite: int) RetornoOfPaginacaoOfPedidoPd9xQ2aBZz1Zz1Zz
Listar(codigos: ArrayOfint) RetornoOfArrayOfPedidoPd9xQ2aB
Contar() RetornoOfPaginacaoOfintZz1Zz1Zz
Avisar(contato: Contato)
)";

} // namespace DemoContract
