#pragma once

// The calculator page's focusable controls in Tab order, by object name: the bracket table row by
// row, the income, then Panel3 and Panel2 as their tables read, then the results for reading.

#include <QStringList>

inline QStringList calculatorTabOrder()
{
    return {"EditLimiteScaglione1", "EditAliquotaScaglione1", "EditLimiteScaglione2",
            "EditAliquotaScaglione2", "EditLimiteScaglione3", "EditAliquotaScaglione3",
            "ButtonCalcolaTasse", "ComboBoxReddito",
            // Panel3
            "ChecklavoroDipendente", "CheckCarichiFamiliari", "CheckSpeseMediche", "CheckVarie",
            "EditLavoroDipendente", "EditCarichiFamiliari", "EditSpeseMediche", "EditVarie",
            "EditCreditoImposta", "CheckCreditiImposta", "EditLavoroAutonomo",
            "ChecklavoroAutonomo", "EditContributiPre", "CheckContributiPre", "CheckAltreDeduzioni",
            "EditAltreDeduzioni", "CheckAltreDetrazioni", "EditAltreDetrazioni", "Button1",
            // Panel2
            "EditAmount", "EditPercentage", "EditResult", "Button3",
            // then, for reading only, what a run shows
            "LabelRisultatoTasse", "LabelRedditoRimanente", "CalcoloScaglione1",
            "CalcoloScaglione2", "CalcoloScaglione3", "LabelDetrazioniTotali",
            "LabelDeduzioniTotali", "ChartTasse"};
}
