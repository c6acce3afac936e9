// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The screenshot mode's look at the dialogs of a list screen's own commands: for every visible
// window, "Aplicar a várias empresas…" (B_AplicaEmpresas) with the first page of settings and
// every company marked and its preview shown, and "Verificar configurações"
// (B_VerificaConfiguracoes) with what it found; each saved as a PNG file, then closed. Returns
// the number of pictures saved.
int saveCommandScreenshots(const QString &folder, int firstNumber);
