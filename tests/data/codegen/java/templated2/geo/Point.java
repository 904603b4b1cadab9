// Point.java - Java, Full markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

//#UBLK-BEG-HEADER
//#UBLK-END-HEADER


public class Point
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000058
//#UBLK-END-CLASSDEF

   // attr=kv:00000000-0000-0000-0000-000000000059
   public int m_x = 0;
   // attr=kv:00000000-0000-0000-0000-00000000005a
   public int m_y = 0;
   // attr=kv:00000000-0000-0000-0000-00000000005b
   protected String m_label = "";
   // attr=kv:00000000-0000-0000-0000-00000000005c
   private transient volatile long m_kept;
   // attr=kv:00000000-0000-0000-0000-00000000005f
   private int m_hidden;

   public String get_label() { return m_label; }  //+noeng
   public long get_kept() { return m_kept; }  //+noeng

   public void set_label(String _val) { m_label = _val; }  //+noeng
   public void set_kept(long _val) { m_kept = _val; }  //+noeng

//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000058
//#UBLK-END-CLASSMEMB
}

//#UBLK-BEG-GLOBAL
//#UBLK-END-GLOBAL

// end of Point.java
