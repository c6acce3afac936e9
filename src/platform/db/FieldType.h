// SPDX-License-Identifier: MIT
#pragma once

// Data types of dataset fields. Oracle NUMBER columns are read as Float, as the ERP's data
// layer does with integers and BCD disabled.
enum class FieldType { Unknown, String, Float, DateTime, Memo, Blob };
