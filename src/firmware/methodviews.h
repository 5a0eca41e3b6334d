// The views of the structures that tell the firmware what to acquire. Their fields are opaque to this library.
#pragma once

#include "firmware/structview.h"

// Acquisition events, survey conditions, the analysis method, and what they consist of.
ZERN_FW_WRITABLE_VIEW(AcqEvent);
ZERN_FW_WRITABLE_VIEW(SurveyCondition);
ZERN_FW_WRITABLE_VIEW(AnalysisMethod);
ZERN_FW_WRITABLE_VIEW(MRMEventCh);
ZERN_FW_WRITABLE_VIEW(DDASpectraList);
ZERN_FW_WRITABLE_VIEW(DDASpectraCountList);
ZERN_FW_WRITABLE_VIEW(DDAPreferedIonList);
ZERN_FW_WRITABLE_VIEW(DDAStaticExcludeList);
ZERN_FW_WRITABLE_VIEW(DDAProductEventInfo);
ZERN_FW_TWIN_VIEWS(PrecursorSelectInfo);
ZERN_FW_TWIN_VIEWS(EventSequence);
ZERN_FW_WRITABLE_VIEW(VorqMode);
ZERN_FW_TWIN_VIEWS(Q1ScanEvent);

// The time program and the peak monitor.
ZERN_FW_WRITABLE_VIEW(TimeProgramStep);
ZERN_FW_WRITABLE_VIEW(PeakMonTOFAcq);
ZERN_FW_TWIN_VIEWS(PeakMon);
ZERN_FW_WRITABLE_VIEW(PeakMonMethod);
