#pragma once
// Which "Player"-tagged object a zone along the course reacts to. The tag marks the player's
// bike and every collider on it, and also the superhero walking on foot, so that a bike bay
// sees the walker. The finish, reset and failure zones are about the bike: the walker (a
// character controller) passes through them without ending, resetting or failing anything.

namespace rr {

class GameObject;

// A superhero walking on foot: the object, or one above it, walks on a character controller.
bool isWalkingCharacter(GameObject& o);
// Tagged "Player" and not the character walking on foot.
bool isPlayerVehicle(GameObject& o);

} // namespace rr
