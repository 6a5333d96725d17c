// The pay slip of an employee, for 2024, 2025 and 2026 with the shipped rules, at and around
// every edge of the law: the figures of each case were worked out to the cent from the law's
// formulas, outside this program (tax/payslip_rules.h lists them; data/bustapaga/Fonti.txt names
// their sources), and the published examples whose figures their sources give.

#include "tax/payslip.h"
#include "tests/tax/payslip_rules_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

struct Case
{
    int anno;
    double ral;
    int mensilita;
    int giorni;
    double contributi, imponibile, lorda, detrazione, ulteriore, netta, trattamento, somma, netto;
    const char* what;
};

// Per case: RAL, instalments and days; then contributions (9,19 %; in 2024 the cut on twelve
// ordinary months: RAL × 12 / mensilità at 9,19 % less 7 or 6 points, the rest at 9,19 %; 1 %
// above the year's threshold), the income R = RAL − contributions, the gross tax slice by slice,
// the art. 13 detraction (ratio to four decimals, × days / 365, at least 690 up to 15.000, + 65
// above 25.000 up to 35.000), the further detraction (× days / 365), the net tax, the
// trattamento integrativo (1.200 × days / 365 up to 15.000 if the gross tax exceeds the
// detraction less 75 × days / 365), the sum (7,1 / 5,3 / 4,8 % of R up to 20.000, the rate
// chosen on R × 365 / days) and the net pay.
const Case kCases[] = {
    {2024, 8000.00, 13, 365, 218.27, 7781.73, 1789.80, 1955.00, 0.00, 0.00, 0.00, 0.00, 7781.73,
     "RAL 8.000: the range's first figure"},
    {2024, 8403.20, 13, 365, 229.27, 8173.93, 1880.00, 1955.00, 0.00, 0.00, 0.00, 0.00, 8173.93,
     "reddito 8.173,93: the gross tax 1.880,00 does not exceed the detraction less 75 (at)"},
    {2024, 8403.21, 13, 365, 229.27, 8173.94, 1880.01, 1955.00, 0.00, 0.00, 1200.00, 0.00, 9373.94,
     "reddito 8.173,93: the gross tax 1.880,00 does not exceed the detraction less 75 (above)"},
    {2024, 8738.42, 13, 365, 238.42, 8500.00, 1955.00, 1955.00, 0.00, 0.00, 1200.00, 0.00, 9700.00,
     "reddito 8.500: the 7,1 % of the sum up to here (at)"},
    {2024, 8738.43, 13, 365, 238.42, 8500.01, 1955.00, 1955.00, 0.00, 0.00, 1200.00, 0.00, 9700.01,
     "reddito 8.500: the 7,1 % of the sum up to here (above)"},
    {2024, 15420.75, 13, 365, 420.75, 15000.00, 3450.00, 1955.00, 0.00, 1495.00, 1200.00, 0.00,
     14705.00, "reddito 15.000: the trattamento integrativo's edge, lett. a) to b) (at)"},
    {2024, 15420.76, 13, 365, 420.75, 15000.01, 3450.00, 3099.88, 0.00, 350.12, 0.00, 0.00,
     14649.89, "reddito 15.000: the trattamento integrativo's edge, lett. a) to b) (above)"},
    {2024, 20561.00, 13, 365, 561.00, 20000.00, 4600.00, 2642.21, 0.00, 1957.79, 0.00, 0.00,
     18042.21, "reddito 20.000: the sum's end, the further detraction's start (at)"},
    {2024, 20561.01, 13, 365, 561.00, 20000.01, 4600.00, 2642.21, 0.00, 1957.79, 0.00, 0.00,
     18042.22, "reddito 20.000: the sum's end, the further detraction's start (above)"},
    {2024, 25947.48, 13, 365, 947.48, 25000.00, 5750.00, 2184.53, 0.00, 3565.47, 0.00, 0.00,
     21434.53, "reddito 25.000: the 65 € of c. 1.1 start above (at)"},
    {2024, 25947.49, 13, 365, 947.48, 25000.01, 5750.00, 2249.53, 0.00, 3500.47, 0.00, 0.00,
     21499.54, "reddito 25.000: the 65 € of c. 1.1 start above (above)"},
    {2024, 29061.18, 13, 365, 1061.18, 28000.00, 6440.00, 1975.00, 0.00, 4465.00, 0.00, 0.00,
     23535.00, "reddito 28.000: lett. b) to c), the first bracket's end (at)"},
    {2024, 29061.19, 13, 365, 1061.18, 28000.01, 6440.00, 1974.81, 0.00, 4465.19, 0.00, 0.00,
     23534.82, "reddito 28.000: lett. b) to c), the first bracket's end (above)"},
    {2024, 33212.78, 13, 365, 1212.78, 32000.00, 7840.00, 1627.57, 0.00, 6212.43, 0.00, 0.00,
     25787.57, "reddito 32.000: the further detraction starts to fall (at)"},
    {2024, 33212.79, 13, 365, 1212.78, 32000.01, 7840.00, 1627.57, 0.00, 6212.43, 0.00, 0.00,
     25787.58, "reddito 32.000: the further detraction starts to fall (above)"},
    {2024, 38542.01, 13, 365, 3542.01, 35000.00, 8890.00, 1367.24, 0.00, 7522.76, 0.00, 0.00,
     27477.24, "reddito 35.000: the 65 € end (at)"},
    {2024, 38542.02, 13, 365, 3542.01, 35000.01, 8890.00, 1302.24, 0.00, 7587.76, 0.00, 0.00,
     27412.25, "reddito 35.000: the 65 € end (above)"},
    {2024, 44048.01, 13, 365, 4048.01, 40000.00, 10640.00, 868.10, 0.00, 9771.90, 0.00, 0.00,
     30228.10, "reddito 40.000: the further detraction's end (at)"},
    {2024, 44048.02, 13, 365, 4048.01, 40000.01, 10640.00, 868.10, 0.00, 9771.90, 0.00, 0.00,
     30228.11, "reddito 40.000: the further detraction's end (above)"},
    {2024, 55060.60, 13, 365, 5060.60, 50000.00, 14140.00, 0.00, 0.00, 14140.00, 0.00, 0.00,
     35860.00, "reddito 50.000: the detraction's end, the 43 % bracket (at)"},
    {2024, 55060.61, 13, 365, 5060.60, 50000.01, 14140.00, 0.00, 0.00, 14140.00, 0.00, 0.00,
     35860.01, "reddito 50.000: the detraction's end, the 43 % bracket (above)"},
    {2024, 55008.00, 13, 365, 5055.24, 49952.76, 14123.47, 4.01, 0.00, 14119.46, 0.00, 0.00,
     35833.30, "RAL at the 1 % threshold"},
    {2024, 55008.01, 13, 365, 5055.24, 49952.77, 14123.47, 4.01, 0.00, 14119.46, 0.00, 0.00,
     35833.31, "RAL a cent above the 1 % threshold"},
    {2024, 56008.00, 13, 365, 5157.14, 50850.86, 14505.87, 0.00, 0.00, 14505.87, 0.00, 0.00,
     36344.99, "RAL 1.000 above the 1 % threshold"},
    {2024, 200000.00, 13, 365, 19829.92, 180170.08, 70113.13, 0.00, 0.00, 70113.13, 0.00, 0.00,
     110056.95, "RAL 200.000"},
    {2024, 222079.87, 13, 365, 22079.86, 200000.01, 78640.00, 0.00, 0.00, 78640.00, 0.00, 0.00,
     121360.01, "reddito just above 200.000"},
    {2024, 250000.00, 13, 365, 24924.92, 225075.08, 89422.28, 0.00, 0.00, 89422.28, 0.00, 0.00,
     135652.80, "RAL 250.000: the range's last figure"},
    {2024, 24999.00, 13, 365, 682.08, 24316.92, 5592.89, 2247.13, 0.00, 3345.76, 0.00, 0.00,
     20971.16, "monthly 1.923,00: 7 points"},
    {2024, 24999.01, 13, 365, 912.84, 24086.17, 5539.82, 2268.19, 0.00, 3271.63, 0.00, 0.00,
     20814.54, "monthly 1.923,0008: 6 points"},
    {2024, 34996.00, 13, 365, 1277.89, 33718.11, 8441.34, 1478.40, 0.00, 6962.94, 0.00, 0.00,
     26755.17, "monthly 2.692,00: 6 points"},
    {2024, 34996.01, 13, 365, 3216.13, 31779.88, 7762.96, 1646.67, 0.00, 6116.29, 0.00, 0.00,
     25663.59, "monthly 2.692,0008: no cut"},
    {2024, 26922.00, 14, 365, 858.81, 26063.19, 5994.53, 2152.19, 0.00, 3842.34, 0.00, 0.00,
     22220.85, "14 instalments, monthly 1.923,00: 7 points"},
    {2024, 26922.01, 14, 365, 1089.57, 25832.44, 5941.46, 2173.37, 0.00, 3768.09, 0.00, 0.00,
     22064.35, "14 instalments, a cent above: 6 points"},
    {2024, 37688.00, 14, 365, 1525.29, 36162.71, 9296.95, 1201.20, 0.00, 8095.75, 0.00, 0.00,
     28066.96, "14 instalments, monthly 2.692,00: 6 points"},
    {2024, 37688.01, 14, 365, 3463.53, 34224.48, 8618.57, 1434.47, 0.00, 7184.10, 0.00, 0.00,
     27040.38, "14 instalments, a cent above: no cut"},
    {2024, 12000.00, 13, 100, 327.41, 11672.59, 2684.70, 690.00, 0.00, 1994.70, 328.77, 0.00,
     10006.66, "100 days: the detraction's minimum of 690"},
    {2024, 20000.00, 13, 180, 545.69, 19454.31, 4474.49, 1327.66, 0.00, 3146.83, 0.00, 0.00,
     16307.48, "180 days: the detraction, the bonus and the sum in proportion"},
    {2024, 30000.00, 13, 200, 1095.46, 28904.54, 6756.59, 1068.46, 0.00, 5688.13, 0.00, 0.00,
     23216.41, "200 days: the 65 € whole, the further detraction in proportion"},
    {2025, 8000.00, 13, 365, 735.20, 7264.80, 1670.90, 1955.00, 0.00, 0.00, 0.00, 515.80, 7780.60,
     "RAL 8.000: the range's first figure"},
    {2025, 9001.13, 13, 365, 827.20, 8173.93, 1880.00, 1955.00, 0.00, 0.00, 0.00, 580.35, 8754.28,
     "reddito 8.173,93: the gross tax 1.880,00 does not exceed the detraction less 75 (at)"},
    {2025, 9001.14, 13, 365, 827.20, 8173.94, 1880.01, 1955.00, 0.00, 0.00, 1200.00, 580.35,
     9954.29,
     "reddito 8.173,93: the gross tax 1.880,00 does not exceed the detraction less 75 (above)"},
    {2025, 9360.20, 13, 365, 860.20, 8500.00, 1955.00, 1955.00, 0.00, 0.00, 1200.00, 603.50,
     10303.50, "reddito 8.500: the 7,1 % of the sum up to here (at)"},
    {2025, 9360.21, 13, 365, 860.20, 8500.01, 1955.00, 1955.00, 0.00, 0.00, 1200.00, 450.50,
     10150.51, "reddito 8.500: the 7,1 % of the sum up to here (above)"},
    {2025, 16518.00, 13, 365, 1518.00, 15000.00, 3450.00, 1955.00, 0.00, 1495.00, 1200.00, 795.00,
     15500.00, "reddito 15.000: the trattamento integrativo's edge, lett. a) to b) (at)"},
    {2025, 16518.02, 13, 365, 1518.01, 15000.01, 3450.00, 3099.88, 0.00, 350.12, 0.00, 720.00,
     15369.89, "reddito 15.000: the trattamento integrativo's edge, lett. a) to b) (above)"},
    {2025, 22024.01, 13, 365, 2024.01, 20000.00, 4600.00, 2642.21, 0.00, 1957.79, 0.00, 960.00,
     19002.21, "reddito 20.000: the sum's end, the further detraction's start (at)"},
    {2025, 22024.02, 13, 365, 2024.01, 20000.01, 4600.00, 2642.21, 1000.00, 957.79, 0.00, 0.00,
     19042.22, "reddito 20.000: the sum's end, the further detraction's start (above)"},
    {2025, 27530.01, 13, 365, 2530.01, 25000.00, 5750.00, 2184.53, 1000.00, 2565.47, 0.00, 0.00,
     22434.53, "reddito 25.000: the 65 € of c. 1.1 start above (at)"},
    {2025, 27530.02, 13, 365, 2530.01, 25000.01, 5750.00, 2249.53, 1000.00, 2500.47, 0.00, 0.00,
     22499.54, "reddito 25.000: the 65 € of c. 1.1 start above (above)"},
    {2025, 30833.61, 13, 365, 2833.61, 28000.00, 6440.00, 1975.00, 1000.00, 3465.00, 0.00, 0.00,
     24535.00, "reddito 28.000: lett. b) to c), the first bracket's end (at)"},
    {2025, 30833.62, 13, 365, 2833.61, 28000.01, 6440.00, 1974.81, 1000.00, 3465.19, 0.00, 0.00,
     24534.82, "reddito 28.000: lett. b) to c), the first bracket's end (above)"},
    {2025, 35238.41, 13, 365, 3238.41, 32000.00, 7840.00, 1627.57, 1000.00, 5212.43, 0.00, 0.00,
     26787.57, "reddito 32.000: the further detraction starts to fall (at)"},
    {2025, 35238.42, 13, 365, 3238.41, 32000.01, 7840.00, 1627.57, 1000.00, 5212.43, 0.00, 0.00,
     26787.58, "reddito 32.000: the further detraction starts to fall (above)"},
    {2025, 38542.01, 13, 365, 3542.01, 35000.00, 8890.00, 1367.24, 625.00, 6897.76, 0.00, 0.00,
     28102.24, "reddito 35.000: the 65 € end (at)"},
    {2025, 38542.02, 13, 365, 3542.01, 35000.01, 8890.00, 1302.24, 625.00, 6962.76, 0.00, 0.00,
     28037.25, "reddito 35.000: the 65 € end (above)"},
    {2025, 44048.01, 13, 365, 4048.01, 40000.00, 10640.00, 868.10, 0.00, 9771.90, 0.00, 0.00,
     30228.10, "reddito 40.000: the further detraction's end (at)"},
    {2025, 44048.02, 13, 365, 4048.01, 40000.01, 10640.00, 868.10, 0.00, 9771.90, 0.00, 0.00,
     30228.11, "reddito 40.000: the further detraction's end (above)"},
    {2025, 55060.01, 13, 365, 5060.01, 50000.00, 14140.00, 0.00, 0.00, 14140.00, 0.00, 0.00,
     35860.00, "reddito 50.000: the detraction's end, the 43 % bracket (at)"},
    {2025, 55060.03, 13, 365, 5060.02, 50000.01, 14140.00, 0.00, 0.00, 14140.00, 0.00, 0.00,
     35860.01, "reddito 50.000: the detraction's end, the 43 % bracket (above)"},
    {2025, 55448.00, 13, 365, 5095.67, 50352.33, 14291.50, 0.00, 0.00, 14291.50, 0.00, 0.00,
     36060.83, "RAL at the 1 % threshold"},
    {2025, 55448.01, 13, 365, 5095.67, 50352.34, 14291.51, 0.00, 0.00, 14291.51, 0.00, 0.00,
     36060.83, "RAL a cent above the 1 % threshold"},
    {2025, 56448.00, 13, 365, 5197.57, 51250.43, 14677.68, 0.00, 0.00, 14677.68, 0.00, 0.00,
     36572.75, "RAL 1.000 above the 1 % threshold"},
    {2025, 200000.00, 13, 365, 19825.52, 180174.48, 70115.03, 0.00, 0.00, 70115.03, 0.00, 0.00,
     110059.45, "RAL 200.000"},
    {2025, 222074.97, 13, 365, 22074.96, 200000.01, 78640.00, 0.00, 0.00, 78640.00, 0.00, 0.00,
     121360.01, "reddito just above 200.000"},
    {2025, 250000.00, 13, 365, 24920.52, 225079.48, 89424.18, 0.00, 0.00, 89424.18, 0.00, 0.00,
     135655.30, "RAL 250.000: the range's last figure"},
    {2025, 30000.00, 14, 365, 2757.00, 27243.00, 6265.89, 2044.26, 1000.00, 3221.63, 0.00, 0.00,
     24021.37, "14 instalments: the same yearly figures"},
    {2025, 12000.00, 13, 100, 1102.80, 10897.20, 2506.36, 690.00, 0.00, 1816.36, 328.77, 523.07,
     9932.68, "100 days: the detraction's minimum of 690"},
    {2025, 20000.00, 13, 180, 1838.00, 18162.00, 4177.26, 1385.99, 0.00, 2791.27, 0.00, 871.78,
     16242.51, "180 days: the detraction, the bonus and the sum in proportion"},
    {2025, 30000.00, 13, 200, 2757.00, 27243.00, 6265.89, 1149.53, 547.95, 4568.41, 0.00, 0.00,
     22674.59, "200 days: the 65 € whole, the further detraction in proportion"},
    {2026, 8000.00, 13, 365, 735.20, 7264.80, 1670.90, 1955.00, 0.00, 0.00, 0.00, 515.80, 7780.60,
     "RAL 8.000: the range's first figure"},
    {2026, 9001.13, 13, 365, 827.20, 8173.93, 1880.00, 1955.00, 0.00, 0.00, 0.00, 580.35, 8754.28,
     "reddito 8.173,93: the gross tax 1.880,00 does not exceed the detraction less 75 (at)"},
    {2026, 9001.14, 13, 365, 827.20, 8173.94, 1880.01, 1955.00, 0.00, 0.00, 1200.00, 580.35,
     9954.29,
     "reddito 8.173,93: the gross tax 1.880,00 does not exceed the detraction less 75 (above)"},
    {2026, 9360.20, 13, 365, 860.20, 8500.00, 1955.00, 1955.00, 0.00, 0.00, 1200.00, 603.50,
     10303.50, "reddito 8.500: the 7,1 % of the sum up to here (at)"},
    {2026, 9360.21, 13, 365, 860.20, 8500.01, 1955.00, 1955.00, 0.00, 0.00, 1200.00, 450.50,
     10150.51, "reddito 8.500: the 7,1 % of the sum up to here (above)"},
    {2026, 16518.00, 13, 365, 1518.00, 15000.00, 3450.00, 1955.00, 0.00, 1495.00, 1200.00, 795.00,
     15500.00, "reddito 15.000: the trattamento integrativo's edge, lett. a) to b) (at)"},
    {2026, 16518.02, 13, 365, 1518.01, 15000.01, 3450.00, 3099.88, 0.00, 350.12, 0.00, 720.00,
     15369.89, "reddito 15.000: the trattamento integrativo's edge, lett. a) to b) (above)"},
    {2026, 22024.01, 13, 365, 2024.01, 20000.00, 4600.00, 2642.21, 0.00, 1957.79, 0.00, 960.00,
     19002.21, "reddito 20.000: the sum's end, the further detraction's start (at)"},
    {2026, 22024.02, 13, 365, 2024.01, 20000.01, 4600.00, 2642.21, 1000.00, 957.79, 0.00, 0.00,
     19042.22, "reddito 20.000: the sum's end, the further detraction's start (above)"},
    {2026, 27530.01, 13, 365, 2530.01, 25000.00, 5750.00, 2184.53, 1000.00, 2565.47, 0.00, 0.00,
     22434.53, "reddito 25.000: the 65 € of c. 1.1 start above (at)"},
    {2026, 27530.02, 13, 365, 2530.01, 25000.01, 5750.00, 2249.53, 1000.00, 2500.47, 0.00, 0.00,
     22499.54, "reddito 25.000: the 65 € of c. 1.1 start above (above)"},
    {2026, 30833.61, 13, 365, 2833.61, 28000.00, 6440.00, 1975.00, 1000.00, 3465.00, 0.00, 0.00,
     24535.00, "reddito 28.000: lett. b) to c), the first bracket's end (at)"},
    {2026, 30833.62, 13, 365, 2833.61, 28000.01, 6440.00, 1974.81, 1000.00, 3465.19, 0.00, 0.00,
     24534.82, "reddito 28.000: lett. b) to c), the first bracket's end (above)"},
    {2026, 35238.41, 13, 365, 3238.41, 32000.00, 7760.00, 1627.57, 1000.00, 5132.43, 0.00, 0.00,
     26867.57, "reddito 32.000: the further detraction starts to fall (at)"},
    {2026, 35238.42, 13, 365, 3238.41, 32000.01, 7760.00, 1627.57, 1000.00, 5132.43, 0.00, 0.00,
     26867.58, "reddito 32.000: the further detraction starts to fall (above)"},
    {2026, 38542.01, 13, 365, 3542.01, 35000.00, 8750.00, 1367.24, 625.00, 6757.76, 0.00, 0.00,
     28242.24, "reddito 35.000: the 65 € end (at)"},
    {2026, 38542.02, 13, 365, 3542.01, 35000.01, 8750.00, 1302.24, 625.00, 6822.76, 0.00, 0.00,
     28177.25, "reddito 35.000: the 65 € end (above)"},
    {2026, 44048.01, 13, 365, 4048.01, 40000.00, 10400.00, 868.10, 0.00, 9531.90, 0.00, 0.00,
     30468.10, "reddito 40.000: the further detraction's end (at)"},
    {2026, 44048.02, 13, 365, 4048.01, 40000.01, 10400.00, 868.10, 0.00, 9531.90, 0.00, 0.00,
     30468.11, "reddito 40.000: the further detraction's end (above)"},
    {2026, 55060.01, 13, 365, 5060.01, 50000.00, 13700.00, 0.00, 0.00, 13700.00, 0.00, 0.00,
     36300.00, "reddito 50.000: the detraction's end, the 43 % bracket (at)"},
    {2026, 55060.03, 13, 365, 5060.02, 50000.01, 13700.00, 0.00, 0.00, 13700.00, 0.00, 0.00,
     36300.01, "reddito 50.000: the detraction's end, the 43 % bracket (above)"},
    {2026, 56224.00, 13, 365, 5166.99, 51057.01, 14154.51, 0.00, 0.00, 14154.51, 0.00, 0.00,
     36902.50, "RAL at the 1 % threshold"},
    {2026, 56224.01, 13, 365, 5166.99, 51057.02, 14154.52, 0.00, 0.00, 14154.52, 0.00, 0.00,
     36902.50, "RAL a cent above the 1 % threshold"},
    {2026, 57224.00, 13, 365, 5268.89, 51955.11, 14540.70, 0.00, 0.00, 14540.70, 0.00, 0.00,
     37414.41, "RAL 1.000 above the 1 % threshold"},
    {2026, 200000.00, 13, 365, 19817.76, 180182.24, 69678.36, 0.00, 0.00, 69678.36, 0.00, 0.00,
     110503.88, "RAL 200.000"},
    {2026, 222066.32, 13, 365, 22066.31, 200000.01, 78200.00, 0.00, 0.00, 78200.00, 0.00, 0.00,
     121800.01, "reddito just above 200.000"},
    {2026, 250000.00, 13, 365, 24912.76, 225087.24, 88987.51, 0.00, 0.00, 88987.51, 0.00, 0.00,
     136099.73, "RAL 250.000: the range's last figure"},
    {2026, 30000.00, 14, 365, 2757.00, 27243.00, 6265.89, 2044.26, 1000.00, 3221.63, 0.00, 0.00,
     24021.37, "14 instalments: the same yearly figures"},
    {2026, 12000.00, 13, 100, 1102.80, 10897.20, 2506.36, 690.00, 0.00, 1816.36, 328.77, 523.07,
     9932.68, "100 days: the detraction's minimum of 690"},
    {2026, 20000.00, 13, 180, 1838.00, 18162.00, 4177.26, 1385.99, 0.00, 2791.27, 0.00, 871.78,
     16242.51, "180 days: the detraction, the bonus and the sum in proportion"},
    {2026, 30000.00, 13, 200, 2757.00, 27243.00, 6265.89, 1149.53, 547.95, 4568.41, 0.00, 0.00,
     22674.59, "200 days: the 65 € whole, the further detraction in proportion"},
};

// A failure names the case by its edge.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.anno << ", RAL " << c.ral << ": " << c.what;
}

class PayslipCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(PayslipCases, AgreeToTheCentWithTheLaw)
{
    const Case& c = GetParam();
    tax::PayslipInput input;
    input.ral = cents(c.ral);
    input.mensilita = c.mensilita;
    input.giorni = c.giorni;
    const tax::Payslip p = tax::computePayslip(shippedRules(c.anno), input);
    EXPECT_EQ(p.contributi, cents(c.contributi));
    EXPECT_EQ(p.imponibile, cents(c.imponibile));
    EXPECT_EQ(p.lorda.total, cents(c.lorda));
    EXPECT_EQ(p.detrazione, cents(c.detrazione));
    EXPECT_EQ(p.ulteriore, cents(c.ulteriore));
    EXPECT_EQ(p.netta, cents(c.netta));
    EXPECT_EQ(p.trattamento, cents(c.trattamento));
    EXPECT_EQ(p.somma, cents(c.somma));
    EXPECT_EQ(p.netto, cents(c.netto));
    EXPECT_EQ(p.nettoMensile, tax::timesRatio(p.netto, 1, c.mensilita));
    EXPECT_EQ(tax::nettoOf(shippedRules(c.anno), input), p.netto);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    std::string name = std::to_string(c.anno) + "_" + std::to_string(cents(c.ral)) + "c_" +
                       std::to_string(c.mensilita) + "m_" + std::to_string(c.giorni) + "d";
    return name;
}

INSTANTIATE_TEST_SUITE_P(Edges, PayslipCases, ::testing::ValuesIn(kCases), caseName);

struct SurchargeCase
{
    int anno;
    double ral;
    const char* region; // "" for none
    double comunale, soglia;
    double regionale, comunaleDovuta, netto;
    const char* what;
};

// The regional surcharge slice by slice on R with the region's rates of the year, the municipal
// one on the whole R above its threshold, both only where the net IRPEF is above 0.
const SurchargeCase kSurcharges[] = {
    {2024, 30000.00, "Emilia-Romagna", 0, 0.00, 468.76, 0.00, 23575.50, "ER 2024"},
    {2025, 30000.00, "Emilia-Romagna", 0, 0.00, 435.79, 0.00, 23585.58, "ER 2025"},
    {2026, 60000.00, "Emilia-Romagna", 0, 0.00, 1210.13, 0.00, 37625.37,
     "ER 2026, all four brackets"},
    {2025, 45000.00, "Lombardia", 0, 0.00, 611.17, 0.00, 30103.78, "Lombardia 2025"},
    {2025, 9000.00, "Lombardia", 0.008, 0.00, 0.00, 0.00, 8753.18, "net IRPEF 0: no surcharge"},
    {2025, 30000.00, "", 0.008, 10000.00, 0.00, 217.94, 23803.43, "comunale above its threshold"},
    {2025, 30000.00, "", 0.008, 27243.00, 0.00, 0.00, 24021.37, "comunale at its threshold"},
    {2025, 30000.01, "", 0.008, 27243.00, 0.00, 217.94, 23803.44, "comunale a cent above"},
    {2026, 40000.00, "Lombardia", 0.005, 12000.00, 533.07, 181.62, 28069.15, "both"},
};

TEST(Payslip, Surcharges)
{
    for (const SurchargeCase& c : kSurcharges) {
        SCOPED_TRACE(c.what);
        tax::PayslipInput input;
        input.ral = cents(c.ral);
        std::optional<tax::RegionRules> region;
        if (*c.region)
            region = shippedRegion(c.region, c.anno);
        input.region = region ? &*region : nullptr;
        input.comunale = std::llround(c.comunale * 1e6);
        input.sogliaComunale = cents(c.soglia);
        const tax::Payslip p = tax::computePayslip(shippedRules(c.anno), input);
        EXPECT_EQ(p.regionale.total, cents(c.regionale));
        EXPECT_EQ(p.comunale, cents(c.comunaleDovuta));
        EXPECT_EQ(p.netto, cents(c.netto));
    }
}

// Agenzia delle Entrate, circolare n. 4/E del 16 maggio 2025 (the sum of L. 207/2024, art. 1,
// c. 4-5): 2.000 € of employment income over 62 days make 2.000 / 62 × 365 = 11.774,19 € a
// year, so the rate is 5,3 % and the sum 106 €. Here the RAL whose income after contributions is
// 2.000 €.
TEST(Payslip, AgenziaEntrateSumOver62Days)
{
    tax::PayslipInput input;
    input.ral = cents(2202.40);
    input.giorni = 62;
    const tax::Payslip p = tax::computePayslip(shippedRules(2025), input);
    EXPECT_EQ(p.imponibile, cents(2000.00));
    EXPECT_EQ(p.redditoAnnuo, cents(11774.19));
    EXPECT_EQ(p.sommaAliquota, 53000);
    EXPECT_EQ(p.somma, cents(106.00));
}

// Il Sole 24 Ore on D.Lgs. 216/2023 (and L. 207/2024, c. 3 after it): the 75 € taken off the
// detraction for the trattamento integrativo keep the bonus down to the old 8.173 € of income,
// though the detraction of 1.955 € leaves no tax up to 8.500 €.
TEST(Payslip, TrattamentoIntegrativoFromTheOld8173)
{
    for (const int anno : {2024, 2025, 2026}) {
        SCOPED_TRACE(anno);
        const tax::PayslipRules& rules = shippedRules(anno);
        // Incomes of exactly 8.173 and 8.174 €: RAL with no contributions would need rules
        // without them; the lower bracket alone decides, so the table is walked directly.
        EXPECT_EQ(tax::walkCents(rules.scaglioni, cents(8173.00)).total, cents(1879.79));
        EXPECT_EQ(tax::walkCents(rules.scaglioni, cents(8174.00)).total, cents(1880.02));
        EXPECT_EQ(rules.detrazione.importo - rules.integrativo.riduzione, cents(1880.00));
    }
}

// L. 199/2025 (budget law 2026), as the Servizi amministrativi DDP note on it says: the second
// rate from 35 % to 33 % saves at most 440 €, reached at 50.000 € of income.
TEST(Payslip, Rate33SavesAtMost440)
{
    for (const double income : {50000.0, 80000.0, 200000.0}) {
        const tax::Cents r = cents(income);
        EXPECT_EQ(tax::walkCents(shippedRules(2025).scaglioni, r).total -
                      tax::walkCents(shippedRules(2026).scaglioni, r).total,
                  cents(440.00));
    }
    EXPECT_EQ(tax::walkCents(shippedRules(2025).scaglioni, cents(40000.0)).total -
                  tax::walkCents(shippedRules(2026).scaglioni, cents(40000.0)).total,
              cents(240.00));
}

// From 15.000 to 28.000 € the bonus needs detractions above the gross tax, which the shipped
// years never give this worker; a year whose detraction did would pay the difference, at most
// 1.200 €, not in proportion to the days.
TEST(Payslip, TrattamentoIntegrativoAboveTheLimitWhenDetractionsExceedTheTax)
{
    tax::PayslipRules rules = shippedRules(2025);
    rules.detrazione.base = cents(3000);
    tax::PayslipInput input;
    input.ral = cents(17619.20); // R = 16.000,00
    input.giorni = 200;
    const tax::Payslip p = tax::computePayslip(rules, input);
    ASSERT_EQ(p.imponibile, cents(16000.00));
    // 3.000 + 1.190 × 0,9230 = 4.098,37, × 200 / 365 = 2.245,68 against 16.000 × 23 % = 3.680.
    EXPECT_EQ(p.detrazioneGiorni, cents(2245.68));
    EXPECT_EQ(p.integrativo, tax::Integrativo::DetrazioniBasse);
    EXPECT_EQ(p.trattamento, 0);
    input.giorni = 365; // 4.098,37 > 3.680,00: the difference, 418,37
    const tax::Payslip whole = tax::computePayslip(rules, input);
    EXPECT_EQ(whole.integrativo, tax::Integrativo::EstesoSpetta);
    EXPECT_EQ(whole.trattamento, cents(418.37));
    rules.detrazione.base = cents(9000); // 10.098,37 − 3.680,00: capped at 1.200
    EXPECT_EQ(tax::computePayslip(rules, input).trattamento, cents(1200.00));
}

TEST(Payslip, InputsOutOfRangeAreRefused)
{
    const tax::PayslipRules& rules = shippedRules(2025);
    const auto refused = [&](tax::PayslipInput input) {
        EXPECT_THROW(tax::computePayslip(rules, input), tax::Error);
    };
    tax::PayslipInput input;
    input.ral = -1;
    refused(input);
    input.ral = tax::kMaxPayslipCents + 1;
    refused(input);
    input = {};
    input.mensilita = 12;
    refused(input);
    input.mensilita = 15;
    refused(input);
    input = {};
    input.giorni = 0;
    refused(input);
    input.giorni = 366;
    refused(input);
    input = {};
    input.comunale = tax::kWholeRate + 1;
    refused(input);
}

// A RAL of 0 takes nothing and gives nothing: no tax, so no bonus and no surcharge.
TEST(Payslip, NoPayNoTax)
{
    const tax::RegionRules region = shippedRegion("Lombardia", 2025);
    tax::PayslipInput input;
    input.region = &region;
    input.comunale = 8000;
    const tax::Payslip p = tax::computePayslip(shippedRules(2025), input);
    EXPECT_EQ(p.contributi, 0);
    EXPECT_EQ(p.lorda.total, 0);
    EXPECT_EQ(p.netta, 0);
    EXPECT_EQ(p.nonUsate, cents(1955.00));
    EXPECT_EQ(p.trattamento, 0);
    EXPECT_EQ(p.regionale.total, 0);
    EXPECT_EQ(p.netto, 0);
}

TEST(Payslip, CentSlicesAndRounding)
{
    // 0,5 cent rounds up; a rate of 1 % on 0,49 € is 0.
    EXPECT_EQ(tax::timesRate(50, 10000), 1);
    EXPECT_EQ(tax::timesRate(49, 10000), 0);
    EXPECT_EQ(tax::timesRatio(-150, 1, 100), -2);
    const tax::CentTable table{{1000000, 2000000}, {230000, 350000}};
    const tax::CentSlices s = tax::walkCents(table, cents(12345.67));
    ASSERT_EQ(s.count, 2U);
    EXPECT_EQ(s.slice[0].part, cents(10000.00));
    EXPECT_EQ(s.slice[0].tax, cents(2300.00));
    EXPECT_EQ(s.slice[1].from, cents(10000.00));
    EXPECT_EQ(s.slice[1].part, cents(2345.67));
    EXPECT_EQ(s.slice[1].tax, cents(820.98)); // 820,9845
    EXPECT_EQ(s.total, cents(3120.98));
}

} // namespace
