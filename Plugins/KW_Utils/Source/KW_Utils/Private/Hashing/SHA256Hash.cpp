/*
 * Registers the FSHA256Hash struct under the /Script/KW_Utils package with an empty builder body.
 */
#include "SHA256Hash.h"

IMPLEMENT_USTRUCT(FSHA256Hash, "/Script/KW_Utils") {}
