// Offline, local implementations of the outside services the game talks to
// (advertising, analytics, review, web addresses, device queries).
#pragma once
