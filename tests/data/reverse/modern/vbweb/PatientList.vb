Imports System.Collections
Imports System.Collections.Generic

Public Class Patient
    Public Property Name As String
    Public Shared ReadOnly Unknown As New Patient()
End Class

Public Class PatientList
    Implements IEnumerable(Of Patient)

    Private ReadOnly items As New List(Of Patient)
    Private Shared created As Integer

    Default Public ReadOnly Property Item(index As Integer) As Patient
        Get
            Return items(index)
        End Get
    End Property

    Public Function GetEnumerator() As IEnumerator(Of Patient) Implements IEnumerable(Of Patient).GetEnumerator
        Return New PatientCursor(items)
    End Function

    Private Function GetEnumeratorUntyped() As IEnumerator Implements IEnumerable.GetEnumerator
        Return GetEnumerator()
    End Function

    Public Shared Function Count() As Integer
        Return created
    End Function
End Class

Public Class PatientCursor
    Implements IEnumerator(Of Patient)

    Private position As Integer = -1
    Private ReadOnly source As List(Of Patient)

    Public Sub New(source As List(Of Patient))
        Me.source = source
    End Sub

    Public ReadOnly Property Current As Patient Implements IEnumerator(Of Patient).Current
        Get
            Return source(position)
        End Get
    End Property

    Private ReadOnly Property CurrentUntyped As Object Implements IEnumerator.Current
        Get
            Return Current
        End Get
    End Property

    Public Function MoveNext() As Boolean Implements IEnumerator.MoveNext
        position += 1
        Return position < source.Count
    End Function

    Public Sub Reset() Implements IEnumerator.Reset
        position = -1
    End Sub

    Public Sub Dispose() Implements IDisposable.Dispose
    End Sub
End Class

Public Interface IPatientRepository
    Function All() As IEnumerable(Of Patient)
    Sub Add(patient As Patient)
    ReadOnly Property Size As Integer
End Interface
