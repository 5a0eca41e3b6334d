/* The result codes of the library, and the release of the memory that it hands out. */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZERN_API extern "C" __attribute__((visibility("default")))
#else
#define ZERN_API extern
#endif

/* The records of the interface have no padding. Their pointers are as wide as the host's. */
#define ZERN_PACKED __attribute__((packed))

/* Negative: the operation failed. S_FALSE is a success that found nothing, or had nothing to do. */
typedef int32_t HRESULT;

#define SUCCEEDED(hr) ((hr) >= 0)
#define FAILED(hr) ((hr) < 0)

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)

#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_FAIL ((HRESULT)0x80004005)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)

#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001)
#define STG_E_FILENOTFOUND ((HRESULT)0x80030002)
#define STG_E_TOOMANYOPENFILES ((HRESULT)0x80030004)
#define STG_E_ACCESSDENIED ((HRESULT)0x80030005)
#define STG_E_WRITEFAULT ((HRESULT)0x8003001D)
#define STG_E_READFAULT ((HRESULT)0x8003001E)
#define STG_E_MEDIUMFULL ((HRESULT)0x80030070)
#define STG_E_INVALIDHEADER ((HRESULT)0x800300FB)
#define STG_E_INVALIDNAME ((HRESULT)0x800300FC)
#define STG_E_OLDDLL ((HRESULT)0x80030105)
#define STG_E_DOCFILECORRUPT ((HRESULT)0x80030109)

/* Frees an array or record that an operation handed out. Null is allowed. */
ZERN_API void CoTaskMemFree(void* block);
