/*
 * Builds the script-side motion record from Steam's, passing the rotation in x, y, z, w order.
 */
#include "SteamBridgeTypes.generated.h"
#include "SteamworksFlat.h"

FSteamInputMotionData::FSteamInputMotionData(const InputMotionData_t& Record)
	: RotQuat(Record.rotQuatX, Record.rotQuatY, Record.rotQuatZ, Record.rotQuatW),
	  PosAccel(Record.posAccelX, Record.posAccelY, Record.posAccelZ),
	  RotVel(Record.rotVelX, Record.rotVelY, Record.rotVelZ)
{
}
