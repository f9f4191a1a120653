#pragma once
// The widths of the register's columns on the page: what each column's texts
// want on one line, measured in the register's types, planned across the
// table's width by the column table (PlanColumnWidths).
#include "core/register/PaymentRegister.h"
#include "ui/register/RegisterTypes.h"

// The columns' widths for a table as wide as width; fits is false when the
// Shared columns do not get their minimums (the widths are then squeezed).
ColumnWidths PlanRegisterColumns(const PaymentRegister& reg, const RegisterTypes& types, qreal width);
