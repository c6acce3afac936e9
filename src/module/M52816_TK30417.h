// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The module's contract with the ERP host. Load the library after creating the QApplication,
// then call DBSync once, Ex_F_ParametrosTransportadora any number of times, LibExit, and unload.
// No exception crosses these functions: each reports its failure through the error dialog (or
// on standard error before there is one) and returns non-zero.
extern "C" {
Q_DECL_EXPORT int DBSync(void *application, quintptr Handle, void *reserved);
Q_DECL_EXPORT int Ex_F_ParametrosTransportadora(void *application, unsigned char Modal);
Q_DECL_EXPORT int LibExit();
}
