// Drawable.java - Java, Medium markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

//#UBLK-BEG-HEADER
//#UBLK-END-HEADER


public interface Drawable
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000056
//#UBLK-END-CLASSDEF

   public void draw()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000057
   ;
   //#UBLK-END-METHOD


//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000056
//#UBLK-END-CLASSMEMB
}

//#UBLK-BEG-GLOBAL
//#UBLK-END-GLOBAL

// end of Drawable.java
