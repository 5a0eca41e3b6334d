// The views of the instrument's parameter, EEPROM and log records. Their fields are opaque to this library.
#pragma once

#include "firmware/structview.h"

// Device parameters.
ZERN_FW_TWIN_VIEWS(DetectorElecParam);
ZERN_FW_TWIN_VIEWS(TOFElecParam);
ZERN_FW_TWIN_VIEWS(PolSwParam);
ZERN_FW_TWIN_VIEWS(PSShutdownParam);
ZERN_FW_TWIN_VIEWS(TOFHVStartupParam);
ZERN_FW_TWIN_VIEWS(TOFTempShutdownParam);
ZERN_FW_TWIN_VIEWS(TOFTempStartupParam);
ZERN_FW_TWIN_VIEWS(VacShutdownParam);
ZERN_FW_TWIN_VIEWS(VacStartupParam);
ZERN_FW_TWIN_VIEWS(GasParameter);
ZERN_FW_TWIN_VIEWS(TCParameter);
ZERN_FW_TWIN_VIEWS(RFParam);
ZERN_FW_TWIN_VIEWS(TOFHVPolSwParam);
ZERN_FW_TWIN_VIEWS(LensDCPolSwParam);
ZERN_FW_TWIN_VIEWS(Q1PolSwParam);
ZERN_FW_TWIN_VIEWS(InstPolSwParam);

// Calibration tables and mass-dependent parameters.
ZERN_FW_WRITABLE_VIEW(TofCalibTable);
ZERN_FW_WRITABLE_VIEW(RFCalibTable);
ZERN_FW_WRITABLE_VIEW(ConstControlParam);
ZERN_FW_WRITABLE_VIEW(CCExtMsDependParam);
ZERN_FW_WRITABLE_VIEW(CCMsDependParam);
ZERN_FW_WRITABLE_VIEW(Q1ResMsDependParam);
ZERN_FW_WRITABLE_VIEW(Q1BiasMsDependParam);
ZERN_FW_WRITABLE_VIEW(Q1AcceptMsDependParam);
ZERN_FW_WRITABLE_VIEW(IonTransMsDependParam);
ZERN_FW_WRITABLE_VIEW(MassDependParam);
ZERN_FW_WRITABLE_VIEW(InitialPolarityParam);

// EEPROM records.
ZERN_FW_TWIN_VIEWS(EepromQ1BiasPol);
ZERN_FW_TWIN_VIEWS(EepromCCExtPol);
ZERN_FW_TWIN_VIEWS(EepromRunTimeData);
ZERN_FW_TWIN_VIEWS(EepromStatusData);
ZERN_FW_TWIN_VIEWS(EepromErrLogInfo);
ZERN_FW_TWIN_VIEWS(EepromErrLogData);

// Logs and buffers.
ZERN_FW_TWIN_VIEWS(ErrLog);
ZERN_FW_READ_ONLY_VIEW(DataBuffInfo);
ZERN_FW_READ_ONLY_VIEW(DDASearchResult);
